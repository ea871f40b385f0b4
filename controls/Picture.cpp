#include "controls/Picture.h"

#include "shell/MainFrm.h"
#include "shell/PyrotraceApp.h"
#include "shell/core/MessageBox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

// The holder's messages: stop icon, owned by the main window.
void showError(const QString &text)
{
    msg::show(theApp.m_pMainWnd, text, QStringLiteral("CPicture Error"), msg::Buttons::Ok, msg::Icon::Critical);
}

// The picture kinds the system's picture loader reads, known by their first
// bytes: what a product picture may be stored as.
QByteArray pictureKind(const QByteArray &d)
{
    const auto at = [&](int i) { return i < d.size() ? quint8(d[i]) : 0xFFFu; };
    if (d.startsWith("BM"))
        return "bmp";
    if (at(0) == 0xFF && at(1) == 0xD8)
        return "jpeg";
    if (d.startsWith("GIF8"))
        return "gif";
    if (at(0) == 0 && at(1) == 0 && (at(2) == 1 || at(2) == 2) && at(3) == 0)
        return at(2) == 1 ? "ico" : "cur";
    if (at(0) == 0xD7 && at(1) == 0xCD && at(2) == 0xC6 && at(3) == 0x9A)
        return "wmf"; // placeable metafile
    if ((at(0) == 1 || at(0) == 2) && at(1) == 0 && at(2) == 9 && at(3) == 0)
        return "wmf";
    if (at(0) == 1 && at(1) == 0 && at(2) == 0 && at(3) == 0 && d.mid(40, 4) == " EMF")
        return "emf";
    return QByteArray();
}

// Whether a decoded picture of `size` fits in memory: within the image
// readers' allocation limit, and allocatable now.
bool canHold(const QSize &size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && bytes > qint64(limitMb) * 1024 * 1024)
        return false;
    return !QImage(size, QImage::Format_ARGB32).isNull();
}

int imageDpi(int dotsPerMeter)
{
    // 0 means the file gave no resolution.
    if (dotsPerMeter <= 0)
        return 96;
    return qRound(dotsPerMeter * 0.0254);
}

} // namespace

CPicture::CPicture() = default;

CPicture::~CPicture()
{
    Clear();
}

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
    // Read in place: the caller's buffer outlives the decode.
    QByteArray data = QByteArray::fromRawData(static_cast<const char *>(bytes), count);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) {
        // A picture of a kind no reader here can draw (a metafile, say) is
        // not simply bad data: say so.
        const QByteArray kind = pictureKind(data);
        if (!kind.isEmpty() && !QImageReader::supportedImageFormats().contains(kind)) {
            showError(QStringLiteral("IPicture interface is not supported\t"));
            return false;
        }
        return false;
    }
    const QSize size = reader.size();
    QImage image = reader.read();
    if (image.isNull()) {
        // The header was read; the pixels found no room.
        if (size.isValid() && !canHold(size))
            showError(QStringLiteral("Can not allocate enough memory\t"));
        return false;
    }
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

bool CPicture::IsPrinting(const QPainter *dc)
{
    if (!dc || !dc->device())
        return false;
    if (dc->device()->devType() == QInternal::Printer)
        return true;
    // A PDF writer has no device type of its own; the painter's engine tells
    // (a widget is never asked for one).
    const QPaintEngine *engine = dc->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

QSize CPicture::HimetricSize() const
{
    if (m_image.isNull())
        return {};
    const int dpiX = imageDpi(m_image.dotsPerMeterX());
    const int dpiY = imageDpi(m_image.dotsPerMeterY());
    return QSize(int(MulDiv(m_image.width(), 2540, dpiX)), int(MulDiv(m_image.height(), 2540, dpiY)));
}

bool CPicture::SizeFor(const QPaintDevice *device, bool printing)
{
    if (!device || m_image.isNull()) {
        m_Height = 0;
        m_Width = 0;
        return false;
    }
    const QSize himetric = HimetricSize();
    const int resX = printing ? 96 : device->logicalDpiX();
    const int resY = printing ? 96 : device->logicalDpiY();
    m_Height = HimetricToPixels(himetric.height(), resY);
    m_Width = HimetricToPixels(himetric.width(), resX);
    return true;
}

bool CPicture::UpdateSizeForDC(QPainter *dc)
{
    // The resolution of the device the painter paints on, and whether it
    // prints from the painter's own engine.
    return SizeFor(dc ? dc->device() : nullptr, IsPrinting(dc));
}

bool CPicture::Draw(QPainter *dc, const QRect &rect)
{
    if (!dc || !dc->isActive() || m_image.isNull())
        return false;
    dc->drawImage(rect, m_image);
    return true;
}
