#include "controls/Picture.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

int imageDpi(int dotsPerMeter)
{
    // 0 means the file gave no resolution.
    if (dotsPerMeter <= 0)
        return 96;
    return qRound(dotsPerMeter * 0.0254);
}

} // namespace

CPicture::CPicture() = default;

CPicture::~CPicture() { Clear(); }

CPicture &CPicture::Clear()
{
    if (!m_image.isNull()) {
        m_image = QImage();
        m_Height = 0;
        m_Width = 0;
    }
    return *this;
}

bool CPicture::LoadFromMemory(const void *bytes, qsizetype count)
{
    Clear();
    if (!bytes || count <= 0)
        return false;
    QImage image;
    if (!image.loadFromData(static_cast<const uchar *>(bytes), count))
        return false;
    m_image = image;
    return true;
}

bool CPicture::LoadFromMemory(const QByteArray &bytes)
{
    return LoadFromMemory(bytes.constData(), bytes.size());
}

qint64 CPicture::MulDiv(qint64 value, qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = value * numerator;
    const qint64 half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const qint64 absProduct = product < 0 ? -product : product;
    const qint64 absDenominator = denominator < 0 ? -denominator : denominator;
    const qint64 quotient = (absProduct + half) / absDenominator;
    return negative ? -quotient : quotient;
}

int CPicture::HimetricToPixels(int himetric, int pixelsPerInch)
{
    return int(MulDiv(himetric, pixelsPerInch, 2540));
}

bool CPicture::IsPrinting(const QPaintDevice *device)
{
    if (!device)
        return false;
    if (device->devType() == QInternal::Printer)
        return true;
    // A PDF writer has no device type of its own; its engine tells.
    const QPaintEngine *engine = device->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

QSize CPicture::HimetricSize() const
{
    if (m_image.isNull())
        return {};
    const int dpiX = imageDpi(m_image.dotsPerMeterX());
    const int dpiY = imageDpi(m_image.dotsPerMeterY());
    return QSize(int(MulDiv(m_image.width(), 2540, dpiX)),
                 int(MulDiv(m_image.height(), 2540, dpiY)));
}

bool CPicture::UpdateSizeForDC(QPaintDevice *device)
{
    if (!device || m_image.isNull()) {
        m_Height = 0;
        m_Width = 0;
        return false;
    }
    const QSize himetric = HimetricSize();
    const bool printing = IsPrinting(device);
    const int resX = printing ? 96 : device->logicalDpiX();
    const int resY = printing ? 96 : device->logicalDpiY();
    m_Height = HimetricToPixels(himetric.height(), resY);
    m_Width = HimetricToPixels(himetric.width(), resX);
    return true;
}

bool CPicture::UpdateSizeForDC(QPainter *dc)
{
    return UpdateSizeForDC(dc ? dc->device() : nullptr);
}

bool CPicture::Draw(QPainter *dc, const QRect &rect)
{
    if (!dc || !dc->isActive() || m_image.isNull())
        return false;
    dc->drawImage(rect, m_image);
    return true;
}
