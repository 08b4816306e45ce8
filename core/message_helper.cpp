/*
 * Thin wrappers that turn a catalogue id, a question or a missing file name into text and pass it
 * to the prompts.
 */
#include "core/message_helper.h"

#include "core/messages.h"
#include "core/prompts.h"

namespace kt {

void showMessage(Prompts& prompts, bool english, int id, const QString& fallback)
{
    prompts.message(messageText(id, english, fallback));
}

bool askQuestion(Prompts& prompts, bool english, const QString& question)
{
    // Any answer other than kAnswerYes counts as no.
    return prompts.question(question, english) == kAnswerYes;
}

void showFileMissing(Prompts& prompts, bool english, const QString& fileName)
{
    prompts.message(fileMissingText(fileName, english));
}

}  // namespace kt
