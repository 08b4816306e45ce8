/*
 * Recognises stored picture blobs by their first two bytes and decodes the kinds the image library
 * can read. Pictures are written back as bitmap files through an in-memory buffer.
 */
#include "entries/picture_reader.h"

#include <QBuffer>

namespace kt {

PictureKind announcedPictureKind(const QByteArray& blob)
{
    // At least three bytes are needed, so a two-byte blob is none even when its word would match.
    if (blob.size() <= 2)
        return kPictureNone;
    // Byte 0 is the low byte: a blob starting 0x42 0x4D gives the word 0x4D42.
    const auto w = quint16(quint8(blob[0]) | (quint8(blob[1]) << 8));
    switch (w) {
    case 0x0000:
        return kPictureIcon;
    case 0x0001:
    case 0x4D42:
        return kPictureBitmap;
    case 0xCDD7:
        return kPictureMetafile;
    case 0xD8FF:
        return kPictureJpeg;
    default:
        return kPictureNone;
    }
}

PictureKind readPicture(const QByteArray& blob, QImage& picture)
{
    if (blob.isEmpty())
        return kPictureNone;
    // The announced kind fixes the decoder format, so a blob is decoded only as the format its
    // first bytes name.
    const PictureKind kind = announcedPictureKind(blob);
    const char* format = nullptr;
    switch (kind) {
    case kPictureIcon:
        format = "ICO";
        break;
    case kPictureBitmap:
        format = "BMP";
        break;
    case kPictureJpeg:
        format = "JPEG";
        break;
    case kPictureMetafile:  // no metafile renderer: shown as no picture
    case kPictureNone:
        break;
    }
    QImage loaded;
    // Decoding into a local image leaves picture unchanged until the decode succeeds; a blob with
    // no format or a failed decode sets picture to a null image.
    if (!format || !loaded.loadFromData(blob, format)) {
        picture = QImage();
        return kPictureNone;
    }
    picture = loaded;
    return kind;
}

QByteArray bitmapFile(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    // The buffer writes straight into bytes, which is returned once the save has run.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

}  // namespace kt
