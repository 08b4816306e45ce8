/*
 * Opens one archive member through the libzip function table and serves it to QIODevice readers:
 * readData pulls bytes straight from the zip_file handle, and close releases that handle before
 * the base class closes.
 */
#include "platform/spreadsheet/zip_entry_device.h"

#include "platform/zip/libzip_functions.h"

namespace kt::workbook {

ZipEntryDevice::ZipEntryDevice(zip* archive, const QString& entry)
{
    const QByteArray name = entry.toUtf8();
    m_file = libzip().zip_fopen(archive, name.constData(), 0);
    if (!m_file) {
        const LibZip& zip = libzip();
        zip_error_t* error = zip.zip_get_error(archive);
        const int code = zip.zip_error_code_zip(error);
        // Only these two codes count as a password problem; any other open failure leaves
        // encrypted() false and only sets the error text.
        m_encrypted = code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP;
        setErrorString(QString::fromUtf8(zip.zip_error_strerror(error)));
        zip.zip_error_clear(archive);
        return;
    }
    open(QIODevice::ReadOnly);
}

ZipEntryDevice::~ZipEntryDevice() { close(); }

void ZipEntryDevice::close()
{
    if (m_file) {
        libzip().zip_fclose(m_file);
        m_file = nullptr;
    }
    QIODevice::close();
}

qint64 ZipEntryDevice::readData(char* data, qint64 maxSize)
{
    if (!m_file)
        return -1;
    const zip_int64_t n = libzip().zip_fread(m_file, data, zip_uint64_t(maxSize));
    // A negative count is a read error, recorded in failed() so callers can tell it from the zero
    // that ends the stream.
    if (n < 0) {
        m_failed = true;
        setErrorString(QString::fromUtf8(libzip().zip_error_strerror(libzip().zip_file_get_error(m_file))));
        return -1;
    }
    return n;
}

}  // namespace kt::workbook
