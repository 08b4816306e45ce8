#pragma once
// Blob contents written and read in segments.

#include "platform/firebird/engine.h"

#include <QByteArray>

namespace kt::fb {

ISC_QUAD writeBlob(Impl& impl, ITransaction* tra, const QByteArray& bytes);
QByteArray readBlob(Impl& impl, ITransaction* tra, ISC_QUAD id);

}  // namespace kt::fb
