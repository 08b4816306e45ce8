/*
 * Writes a byte array into a new blob and reads a blob back, at most 32 KiB per engine call. Both
 * use impl's throwing status and, on any exception, hand the blob back quietly before rethrowing.
 */
#include "platform/firebird/blobs.h"

#include <algorithm>

namespace kt::fb {

namespace {

constexpr unsigned kBlobSegment = 32 * 1024;

}  // namespace

// An empty array writes no segment and yields an empty blob; 70000 bytes go as 32768, 32768 and
// 4464.
ISC_QUAD writeBlob(Impl& impl, ITransaction* tra, const QByteArray& bytes)
{
    ISC_QUAD id{};
    IBlob* blob = impl.attachment()->createBlob(&impl.st, tra, &id, 0, nullptr);
    try {
        for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobSegment) {
            const unsigned n = unsigned(std::min<qsizetype>(kBlobSegment, bytes.size() - pos));
            blob->putSegment(&impl.st, n, bytes.constData() + pos);
        }
        blob->close(&impl.st);  // releases the blob
    } catch (...) {
        // cancel discards the partly written blob; if even that fails, release() frees the
        // interface.
        if (!impl.quietly([&](CheckStatusWrapper* s) { blob->cancel(s); }))
            blob->release();
        throw;
    }
    return id;
}

// Grows data by a full segment before each call, then trims it to the bytes received. Only
// RESULT_NO_DATA ends the loop.
QByteArray readBlob(Impl& impl, ITransaction* tra, ISC_QUAD id)
{
    IBlob* blob = impl.attachment()->openBlob(&impl.st, tra, &id, 0, nullptr);
    QByteArray data;
    try {
        for (;;) {
            const qsizetype old = data.size();
            data.resize(old + kBlobSegment);
            unsigned got = 0;
            const int rc = blob->getSegment(&impl.st, kBlobSegment, data.data() + old, &got);
            data.resize(old + got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
        }
        blob->close(&impl.st);  // releases the blob
    } catch (...) {
        if (!impl.quietly([&](CheckStatusWrapper* s) { blob->close(s); }))
            blob->release();
        throw;
    }
    return data;
}

}  // namespace kt::fb
