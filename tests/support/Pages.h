#pragma once
// What the page tests arrange and read: a picture's stored bytes of one
// colour, the entries a combo box lists.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QStringList>

namespace testsupport {

// A small JPEG of one colour.
inline QByteArray jpeg(const QColor &colour)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

// Every entry of the combo box, in its order.
inline QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace testsupport
