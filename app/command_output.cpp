/*
 * Writes command text to the standard streams in the local 8-bit encoding and flushes at once;
 * reasons get the program prefix and are folded to one line.
 */
#include "app/command_output.h"

#include "app/command_texts.h"

#include <cstdio>

namespace kt::cli {

void printReason(const QString& text)
{
    const QByteArray line = (QStringLiteral("kilotrak: ") + oneLine(text) + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void printOut(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CommandPrompts::message(const QString& text) { printReason(text); }

// One past kAnswerYes, so the answer is never kAnswerYes, whatever was asked.
int CommandPrompts::question(const QString&, bool) { return kAnswerYes + 1; }

}  // namespace kt::cli
