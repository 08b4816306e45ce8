#pragma once
// The update itself, once an update is offered: the package downloaded whole into the
// database folder (HTTP: its length by HEAD, then GET; FTP: its size, then the file), checked
// against the web server's SHA-256 when it came over plain HTTP or FTP, unpacked, and the
// updater made ready. Blocking: it runs off the interface's thread and reports its progress.

#include <QString>

#include <atomic>
#include <functional>

namespace kt {

struct UpdateConfig;

struct FetchEvents {
    std::function<void(qint64 total)> begin;                   // the transfer starts
    std::function<void(qint64 received, qint64 total)> work;   // bytes so far
    std::function<void()> end;                                 // the transfer is over
};

enum class FetchStage {
    Ready,                // unpacked; the updater waits in the database folder
    Cancelled,
    NoServer,             // no server configured for the protocol in use
    NoLength,             // the server names no length or size for the package
    ConnectFailed,        // the FTP server could not be reached or refused the login
    TransferFailed,       // the transfer itself failed
    CertificateRefused,   // the web server's certificate was not trusted
    Short,                // fewer bytes than announced arrived
    NotVerified,          // plain HTTP or FTP and no trusted checksum to compare with
    ChecksumMismatch,     // plain HTTP or FTP and the checksum differs
    Unsafe,               // an entry would land outside the database folder
    Unreadable,           // not a readable archive
    WriteFailed,          // the files could not be written
    NoUpdater,            // unpacked, but no updater in it
};

struct FetchResult {
    FetchStage stage = FetchStage::Ready;
    QString updater;      // Ready: the updater's path
    QString entry;        // Unsafe: the refused entry
    qint64 total = 0;
    qint64 received = 0;
};

FetchResult fetchPackage(const UpdateConfig& config, const FetchEvents& events, const std::atomic_bool& cancel);

}  // namespace kt
