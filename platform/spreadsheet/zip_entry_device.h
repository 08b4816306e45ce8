#pragma once
// One member of an open ZIP archive as a sequential QIODevice, read in chunks as the XML
// reader asks for them, so that a sheet of a million rows never sits whole in memory.

#include <QIODevice>

struct zip;
struct zip_file;

namespace kt::workbook {

class ZipEntryDevice : public QIODevice {
public:
    // entry is opened at once; on failure the device stays closed and errorString() says why
    // (encrypted() tells a member protected by a password).
    ZipEntryDevice(zip* archive, const QString& entry);
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }
    bool encrypted() const { return m_encrypted; }
    // A read failed (damaged data, wrong checksum) rather than reaching the end.
    bool failed() const { return m_failed; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file* m_file = nullptr;
    bool m_encrypted = false;
    bool m_failed = false;
};

}  // namespace kt::workbook
