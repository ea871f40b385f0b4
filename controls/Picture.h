#pragma once
// Holds one picture decoded from a byte buffer (a product's board picture),
// sizes it for a paint device and draws it stretched into a rectangle.

#include <QImage>
#include <QRect>
#include <QtGlobal>

class QPainter;
class QPaintDevice;

class CPicture {
public:
    CPicture();
    virtual ~CPicture();

    // Releases the picture; sizes become 0. Harmless when nothing is held.
    CPicture &Clear();

    // Replaces the picture with one decoded from the bytes (JPEG, BMP, PNG,
    // GIF, ICO: whatever Qt's image readers take). Bytes that do not decode
    // leave the holder empty and return false. Two failures are also shown,
    // captioned "CPicture Error": a picture too large for the memory it
    // needs ("Can not allocate enough memory\t"), and one of a kind no
    // reader here can draw, such as a metafile ("IPicture interface is not
    // supported\t").
    bool LoadFromMemory(const void *bytes, qsizetype count);
    bool LoadFromMemory(const QByteArray &bytes);

    // Sets m_Height and m_Width in the device's pixels (96 per inch when the
    // device prints; a painter tells that from its own engine, so a widget
    // being painted is never asked for one). False, with sizes 0, when there
    // is no device or picture.
    bool UpdateSizeForDC(QPainter *dc);

    // Draws the whole picture upright, stretched into rect (in the painter's
    // logical units). False when there is no painter or no picture.
    bool Draw(QPainter *dc, const QRect &rect);

    bool IsEmpty() const { return m_image.isNull(); }

    // The picture's size in HIMETRIC units (0.01 mm), from its pixel size and
    // its own resolution (96 per inch when the file gives none).
    QSize HimetricSize() const;

    // Rounded 64-bit multiply-and-divide, as the sizing rule uses it.
    static qint64 MulDiv(qint64 value, qint64 numerator, qint64 denominator);
    // Device pixels for a HIMETRIC length at the given pixels per inch.
    static int HimetricToPixels(int himetric, int pixelsPerInch);
    // True for a painter on a printer or a PDF writer (the sizing rule uses
    // 96 per inch there).
    static bool IsPrinting(const QPainter *dc);

    int m_Height = 0;
    int m_Width = 0;

private:
    bool SizeFor(const QPaintDevice *device, bool printing);

    QImage m_image;
};
