/*
 * Wraps libzip for writing and reading archives and reports each failure as a ZipError that names
 * the archive file. ZipWriter creates or truncates the archive, collects entries, and writes them
 * all at close. Its progress callbacks hold any exception and rethrow it after libzip returns.
 * ZipReader opens read-only with consistency checks and reads entries by index through readEntry,
 * either into memory up to a limit or into a file. Both constructors first check that libzip
 * loaded.
 */
#include "platform/zip/zip_archive.h"

#include "platform/zip/libzip_functions.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <exception>

namespace kt {

namespace {

// Turns the code that zip_open returns through its out parameter into libzip's own message. The
// error struct is finalised only after its text has been copied into a QString.
QString openErrorText(int code)
{
    zip_error_t error;
    libzip().zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(libzip().zip_error_strerror(&error));
    libzip().zip_error_fini(&error);
    return text;
}

QString describe(const QString& path, const QString& what)
{
    // Only the file name, not the whole path, goes before the message.
    return QFileInfo(path).fileName() + QStringLiteral(": ") + what;
}

void requireLibzip(const QString& path)
{
    if (!libzip().error.isEmpty())
        throw ZipError(describe(path, libzip().error));
}

// What a progress callback threw, kept until libzip returns: exceptions must not cross its C frames.
struct CallbackState {
    ZipProgress progress;
    std::exception_ptr thrown;
};

// Once a callback has thrown, later progress reports are skipped, and onCancel returns 1 so that
// libzip stops writing.
void onProgress(::zip*, double fraction, void* data)
{
    auto* state = static_cast<CallbackState*>(data);
    if (state->thrown || !state->progress)
        return;
    try {
        state->progress(fraction);
    } catch (...) {
        state->thrown = std::current_exception();
    }
}

int onCancel(::zip*, void* data) { return static_cast<CallbackState*>(data)->thrown ? 1 : 0; }

}  // namespace

// ---- ZipWriter

ZipWriter::ZipWriter(const QString& path) : m_path(path)
{
    requireLibzip(path);
    int code = 0;
    // Nothing reaches the disk until close; ZIP_TRUNCATE means an existing archive at path is
    // replaced, not added to.
    m_zip = libzip().zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip)
        throw ZipError(describe(path, openErrorText(code)));
}

ZipWriter::~ZipWriter()
{
    // A writer destroyed without a successful close discards everything that was queued, so
    // zip_open's truncation never takes effect on disk.
    if (m_zip)
        libzip().zip_discard(m_zip);
}

void ZipWriter::add(const QString& entryName, ::zip_source* source)
{
    // A null source comes from a failed zip_source_file or zip_source_buffer and is reported with
    // the archive's error text.
    if (!source)
        throw ZipError(describe(m_path, QString::fromUtf8(libzip().zip_strerror(m_zip))));
    const zip_int64_t index =
        libzip().zip_file_add(m_zip, entryName.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that was not added still belongs to the caller, so it is freed here; once it
        // has been added, libzip owns it.
        libzip().zip_source_free(source);
        throw ZipError(describe(m_path, QString::fromUtf8(libzip().zip_strerror(m_zip))));
    }
    libzip().zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
}

void ZipWriter::addFile(const QString& entryName, const QString& sourceFile)
{
    add(entryName, libzip().zip_source_file(m_zip, QFile::encodeName(sourceFile).constData(), 0, -1));
}

void ZipWriter::addData(const QString& entryName, const QByteArray& data)
{
    // libzip reads the buffer only at zip_close and was told not to free it, so the pointer is
    // taken from the element kept in m_buffers, which lives as long as the writer.
    m_buffers << data;
    const QByteArray& kept = m_buffers.last();
    add(entryName, libzip().zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0));
}

void ZipWriter::close(const ZipProgress& progress)
{
    if (!m_zip)
        throw ZipError(describe(m_path, QStringLiteral("the archive is already closed")));
    CallbackState state{progress, nullptr};
    // Progress comes every 0.5% of the work. Both callbacks share state on the stack, which
    // outlives zip_close.
    libzip().zip_register_progress_callback_with_state(m_zip, 0.005, onProgress, nullptr, &state);
    libzip().zip_register_cancel_callback_with_state(m_zip, onCancel, nullptr, &state);
    // libzip writes a temporary file beside the archive and renames it into place only
    // when everything was written.
    if (libzip().zip_close(m_zip) == 0) {
        // A successful zip_close has freed the handle, so the destructor must not discard it
        // again.
        m_zip = nullptr;
        if (state.thrown) {
            // Abandoned at the very end, once libzip had nothing left to cancel.
            QFile::remove(m_path);
            std::rethrow_exception(state.thrown);
        }
        return;
    }
    // The message is read before zip_discard frees the handle that holds it.
    const QString text = QString::fromUtf8(libzip().zip_strerror(m_zip));
    libzip().zip_discard(m_zip);
    m_zip = nullptr;
    // An exception from the progress callback is rethrown in place of libzip's own error.
    if (state.thrown)
        std::rethrow_exception(state.thrown);
    throw ZipError(describe(m_path, text));
}

// ---- ZipReader

ZipReader::ZipReader(const QString& path) : m_path(path)
{
    requireLibzip(path);
    int code = 0;
    // ZIP_RDONLY never changes the file. ZIP_CHECKCONS has libzip check the archive's structure at
    // open and refuse one that is inconsistent.
    m_zip = libzip().zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip)
        throw ZipError(describe(path, openErrorText(code)));
}

ZipReader::~ZipReader()
{
    if (m_zip)
        libzip().zip_discard(m_zip);
}

QStringList ZipReader::entryNames() const
{
    QStringList names;
    // Positions match libzip's entry indexes; a name libzip cannot give becomes an empty string so
    // that later positions stay aligned.
    const zip_int64_t count = libzip().zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = libzip().zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        names << (name ? QString::fromUtf8(name) : QString());
    }
    return names;
}

// Rebuilds the whole name list on each call and returns the first case-insensitive match:
// "XL/Workbook.xml" finds "xl/workbook.xml". It returns -1 when nothing matches.
int ZipReader::find(const QString& name) const
{
    const QStringList names = entryNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ZipReader::isPlainFile(int index) const
{
    const char* name = libzip().zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    if (!name || QByteArray(name).endsWith('/'))
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (libzip().zip_file_get_external_attributes(m_zip, zip_uint64_t(index), 0, &system, &attributes) != 0)
        return false;
    // For entries made on Unix, the file type sits in the high 16 bits. A mode of 0 records no
    // type and is accepted; any type other than a regular file, such as a symlink, is refused.
    // Entries made on other systems pass.
    if (system == ZIP_OPSYS_UNIX) {
        const mode_t mode = mode_t(attributes >> 16);
        if (mode != 0 && !S_ISREG(mode))
            return false;
    }
    return true;
}

bool ZipReader::isFolder(int index) const
{
    const char* name = libzip().zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    return name && QByteArray(name).endsWith('/');
}

quint32 ZipReader::unixMode(int index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (libzip().zip_file_get_external_attributes(m_zip, zip_uint64_t(index), 0, &system, &attributes) != 0
        || system != ZIP_OPSYS_UNIX)
        return 0;
    // For example, 0x81A40000 >> 16 = 0x81A4, a regular file with mode 0644; the result is 0 when
    // there are no Unix attributes.
    return attributes >> 16;
}

quint64 ZipReader::size(int index) const
{
    zip_stat_t st;
    libzip().zip_stat_init(&st);
    // An unknown size reads as 0. read's first check then passes and its sink still enforces the
    // limit; extract divides by 1 instead.
    if (libzip().zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

namespace {

// Reads an entry to its end in chunks; libzip checks the CRC when the end is reached.
template <typename Sink>
void readEntry(::zip* archive, const QString& path, int index, Sink sink)
{
    zip_file_t* file = libzip().zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        throw ZipError(describe(path, QString::fromUtf8(libzip().zip_strerror(archive))));
    // One 64 KiB buffer is reused for every chunk.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    try {
        for (;;) {
            const zip_int64_t got = libzip().zip_fread(file, chunk.data(), zip_uint64_t(chunk.size()));
            if (got < 0)
                throw ZipError(describe(path, QString::fromUtf8(libzip().zip_file_strerror(file))));
            if (got == 0)
                break;
            sink(chunk.constData(), got);
        }
    } catch (...) {
        // The handle is closed before any exception, from libzip or from the sink, goes on to the
        // caller.
        libzip().zip_fclose(file);
        throw;
    }
    const int closed = libzip().zip_fclose(file);
    // A nonzero result from zip_fclose is a libzip error code, turned into text the same way as an
    // open error.
    if (closed != 0)
        throw ZipError(describe(path, openErrorText(closed)));
}

}  // namespace

QByteArray ZipReader::read(int index, qint64 maxBytes) const
{
    // The recorded size is checked first, so with maxBytes 1000 an entry of 1200 bytes fails
    // before anything is read. The sink checks again as bytes arrive.
    if (qint64(size(index)) > maxBytes)
        throw ZipError(describe(m_path, QStringLiteral("entry too large")));
    QByteArray data;
    readEntry(m_zip, m_path, index, [&](const char* bytes, qint64 count) {
        if (data.size() + count > maxBytes)
            throw ZipError(describe(m_path, QStringLiteral("entry too large")));
        data.append(bytes, count);
    });
    return data;
}

void ZipReader::extract(int index, const QString& targetFile, const ZipProgress& progress) const
{
    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ZipError(describe(targetFile, out.errorString()));
    // Progress is written / size, with at least 1 as the divisor: 32768 of 65536 bytes reports
    // 0.5.
    const double total = double(std::max<quint64>(1, size(index)));
    qint64 written = 0;
    try {
        readEntry(m_zip, m_path, index, [&](const char* bytes, qint64 count) {
            if (out.write(bytes, count) != count)
                throw ZipError(describe(targetFile, out.errorString()));
            written += count;
            if (progress)
                progress(double(written) / total);
        });
        if (!out.flush())
            throw ZipError(describe(targetFile, out.errorString()));
        out.close();
    } catch (...) {
        out.close();
        // Any failure removes the target file, including a file that was there before, since open
        // has already truncated it.
        QFile::remove(targetFile);
        throw;
    }
}

}  // namespace kt
