#pragma once
// Everything a window needs, handed to it in its constructor: the settings and the
// process-wide values, the store, the database, the prompts, today and the screen.

#include "core/clock.h"
#include "core/message_helper.h"
#include "core/prompts.h"
#include "core/screen_metrics.h"
#include "core/settings.h"

namespace kt {

class SettingsStore;
class TDataModule1;

struct AppContext {
    AppSettings& settings;
    Session& session;
    SettingsStore& store;
    TDataModule1& db;
    Prompts& prompts;
    const Clock& clock;
    ScreenMetrics screen;

    bool english() const { return settings.english; }
    QDate today() const { return clock.today(); }
    void message(int id, const QString& fallback = QString()) { showMessage(prompts, settings.english, id, fallback); }
    bool ask(const QString& question) { return askQuestion(prompts, settings.english, question); }
    // The French or the English text, following English mode.
    QString tr2(const QString& french, const QString& english) const { return settings.english ? english : french; }
};

}  // namespace kt
