#pragma once
// A complete program context on a temporary folder: its own settings file, data folder and
// embedded database, prompts that record every message and answer questions from a
// script, a fixed today and a fixed locale.

#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_store.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kt::test {

class RecordingPrompts : public Prompts {
public:
    void message(const QString& text) override { messages << text; }
    int question(const QString& text, bool english) override;

    QStringList messages;
    QStringList questions;
    QList<bool> answers;         // answers given in order; "no" once they run out
    bool defaultAnswer = false;
};

struct ContextOptions {
    bool english = false;
    bool openDatabase = true;
    QDate today = QDate(2026, 3, 15);
    QLocale locale = QLocale(QLocale::French, QLocale::France);
};

class TestContext {
public:
    explicit TestContext(const ContextOptions& options = {});
    ~TestContext();

    QString folder() const { return m_dir.path(); }
    QString settingsFile() const;
    QString machineFile() const;

    // Runs a statement and returns every row, each column as text (null as "<null>").
    QList<QStringList> rows(const QString& sql, const QVariantList& params = {});

    QTemporaryDir m_dir;
    AppSettings settings;
    Session session;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TDataModule1> db;
    RecordingPrompts prompts;
    FixedClock clock;
    std::unique_ptr<AppContext> ctx;
};

// The path of a file under tests/data.
QString dataFile(const QString& name);

// Runs isql-fb on a database with a script; returns what it printed (stdout and stderr).
QString runIsql(const QString& databaseFile, const QString& script);

}  // namespace kt::test
