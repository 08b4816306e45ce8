// Qt's own dialog texts follow the program's language, whatever the desktop's.

#include "app/qt_translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

using namespace kt;

namespace {

// A new button box is built on each call, so the text reflects whichever translators are installed
// at that moment.
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

}  // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsFollowTheProgramsLanguage()
    {
        // With an English default locale, any French text can come only from the catalogue that
        // apply installs.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // an English desktop
        QtTranslations texts;
        QCOMPARE(cancelText(), QString("Cancel"));

        // apply(false) switches the standard texts to French, and apply(true) switches them back
        // to English.
        QVERIFY(texts.apply(false));
        QCOMPARE(cancelText(), QString("Annuler"));
        QVERIFY(texts.apply(false));  // applying twice installs nothing more
        QCOMPARE(cancelText(), QString("Annuler"));

        QVERIFY(texts.apply(true));
        QCOMPARE(cancelText(), QString("Cancel"));
        QVERIFY(texts.apply(false));
        QCOMPARE(cancelText(), QString("Annuler"));
    }

    void endingRemovesTheCatalogue()
    {
        {
            QtTranslations texts;
            QVERIFY(texts.apply(false));
            QCOMPARE(cancelText(), QString("Annuler"));
        }
        // Leaving the scope destroys the object, which removes its catalogue, so Qt's texts return
        // to English.
        QCOMPARE(cancelText(), QString("Cancel"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
