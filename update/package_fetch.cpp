/*
 * Runs one update download from start to finish. It clears old packages, asks the server for the
 * length, downloads into a .part file while reporting progress, checks the byte count and, unless
 * the transfer ended on HTTPS, the published SHA-256. It then renames the file into place and
 * unpacks it. Each step yields a FetchStage, and the first one other than Ready ends the run. The
 * cancel flag is shared with every network client and is checked once more before the rename.
 */
#include "update/package_fetch.h"

#include "platform/net/net_client.h"
#include "update/package_checksum.h"
#include "update/package_unpack.h"
#include "update/update_config.h"
#include "update/updater_launch.h"

#include <QDir>
#include <QFile>

namespace kt {

namespace {

// The size handed to get for the checksum text; a sha256sum line is far shorter than this.
constexpr qint64 kMaxChecksumFile = 4096;

// The FetchEvents callbacks are optional; an empty std::function is skipped rather than called.
void call(const std::function<void()>& f)
{
    if (f)
        f();
}

FetchStage stageOfTransfer(net::Failure failure)
{
    switch (failure) {
    case net::Failure::Cancelled:
        return FetchStage::Cancelled;
    case net::Failure::Certificate:
        return FetchStage::CertificateRefused;
    case net::Failure::Partial:
        return FetchStage::Short;
    default:
        return FetchStage::TransferFailed;
    }
}

// The package's length: HTTP HEAD or FTP SIZE.
FetchStage askLength(net::Client& client, const QUrl& url, bool ftp, qint64& length)
{
    const net::Result head = client.head(url);
    length = head.length;
    switch (head.failure) {
    case net::Failure::None:
        // A reply without a usable length (0 or less) is NoLength, since the later byte count is
        // compared against it.
        return length > 0 ? FetchStage::Ready : FetchStage::NoLength;
    case net::Failure::Cancelled:
        return FetchStage::Cancelled;
    case net::Failure::Certificate:
        return FetchStage::CertificateRefused;
    // Failing to connect or log in counts as ConnectFailed only for FTP; over HTTP the same
    // failure is TransferFailed.
    case net::Failure::Connect:
    case net::Failure::Login:
        return ftp ? FetchStage::ConnectFailed : FetchStage::TransferFailed;
    default:
        return FetchStage::NoLength;
    }
}

// The checksum published on the web server, fetched over verified HTTPS only.
FetchStage verify(const UpdateConfig& config, const QString& file, const std::atomic_bool& cancel)
{
    const QUrl url = checksumUrl(config.webServer);
    if (!url.isValid())
        return FetchStage::NotVerified;
    net::ClientOptions options = clientOptions(config, &cancel);
    // The checksum vouches for a package that came over plain HTTP or FTP, so it must itself come
    // over HTTPS.
    options.httpsOnly = true;
    net::Client client(options);
    const net::Result answer = client.get(url, kMaxChecksumFile);
    if (answer.failure == net::Failure::Cancelled)
        return FetchStage::Cancelled;
    // A failed fetch or unparsable text leaves expected empty, giving NotVerified. An unreadable
    // package gives an empty hash against a non-empty expected one, giving ChecksumMismatch.
    const QString expected = answer.ok() ? parseChecksumFile(answer.body) : QString();
    if (expected.isEmpty())
        return FetchStage::NotVerified;
    return fileSha256(file) == expected ? FetchStage::Ready : FetchStage::ChecksumMismatch;
}

}  // namespace

FetchResult fetchPackage(const UpdateConfig& config, const FetchEvents& events, const std::atomic_bool& cancel)
{
    FetchResult result;
    const QDir folder(config.databaseFolder);
    const QString target = folder.filePath(kPackageName);
    // The download goes to a name of its own: a package is only ever there whole.
    const QString partial = target + QStringLiteral(".part");
    // Leftovers from an earlier run are removed first, including a copy in the program folder.
    QFile::remove(target);
    QFile::remove(partial);
    if (!config.programFolder.isEmpty())
        QFile::remove(QDir(config.programFolder).filePath(kPackageName));

    const bool ftp = config.protocol == UpdateProtocol::Ftp;
    const QUrl url = ftp ? ftpPackageUrl(config.ftpServer) : packageUrl(config.webServer);
    if (!url.isValid()) {
        result.stage = FetchStage::NoServer;
        return result;
    }

    bool transferring = false;  // the length request reports no progress
    net::ClientOptions options = clientOptions(config, &cancel);
    // result is captured by reference, so work reports the total that askLength stored in
    // result.total.
    options.progress = [&events, &result, &transferring](qint64 received, qint64) {
        if (transferring && events.work)
            events.work(received, result.total);
    };
    net::Client client(options);

    result.stage = askLength(client, url, ftp, result.total);
    if (result.stage != FetchStage::Ready)
        return result;

    if (events.begin)
        events.begin(result.total);
    transferring = true;
    const net::Result got = client.download(url, partial);
    result.received = got.received;
    // A cancelled transfer skips end, so no "downloaded" status follows a cancel.
    if (got.failure != net::Failure::Cancelled)
        call(events.end);
    if (!got.ok()) {
        result.stage = stageOfTransfer(got.failure);
        return result;
    }
    // Example: HEAD announced 1000 bytes and 900 arrived; the part file is removed and the stage
    // is Short.
    if (got.received != result.total) {
        QFile::remove(partial);
        result.stage = FetchStage::Short;
        return result;
    }

    // Verified HTTPS vouches for the package; anything else must match the published checksum.
    const bool secure = !ftp && got.effectiveUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!secure) {
        result.stage = verify(config, partial, cancel);
        if (result.stage != FetchStage::Ready) {
            QFile::remove(partial);
            return result;
        }
    }
    // Cancel may come during verification; this check keeps a cancelled run from renaming the
    // package into place.
    if (cancel.load()) {
        QFile::remove(partial);
        result.stage = FetchStage::Cancelled;
        return result;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        result.stage = FetchStage::WriteFailed;
        return result;
    }

    const UnpackResult unpacked = unpackPackage(target, config.databaseFolder);
    switch (unpacked.kind) {
    case UnpackResult::Kind::Done:
        break;
    case UnpackResult::Kind::Unsafe:
        result.stage = FetchStage::Unsafe;
        result.entry = unpacked.entry;
        QFile::remove(target);
        return result;
    case UnpackResult::Kind::Unreadable:
        result.stage = FetchStage::Unreadable;
        return result;
    case UnpackResult::Kind::WriteFailed:
        result.stage = FetchStage::WriteFailed;
        return result;
    }
    result.updater = prepareUpdater(config.databaseFolder);
    // An unpacked package without an updater is NoUpdater, so Ready always carries a path to
    // start.
    result.stage = result.updater.isEmpty() ? FetchStage::NoUpdater : FetchStage::Ready;
    return result;
}

}  // namespace kt
