/*
 * Checks the message catalogue and the unit, currency and screen-scale helpers by exact
 * comparison. A message id holds its French text, and the id plus 1000 holds its English one.
 * messageText picks between the two by a flag and hands back the caller's text when the chosen
 * entry is empty. Unit labels and screen scale are pure functions checked row by row. The currency
 * label follows QLocale's default, which cleanup resets to the C locale after each test function
 * so that no later test sees a locale set here.
 */
#include "core/messages.h"
#include "core/unit_labels.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

using namespace kt;

class TestMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void catalogueEntries_data();
    void catalogueEntries();
    void fallbackWhenNoText_data();
    void fallbackWhenNoText();
    void catalogueCoversBothLanguages();
    void updateMessagesEndWithAddress();
    void fileMissing();

    void unitLabels_data();
    void unitLabels();
    void currencyFollowsDefaultLocale_data();
    void currencyFollowsDefaultLocale();
    void screenScale_data();
    void screenScale();
};

// Rows sample the catalogue at its first and last ids (1 and 73), at the id right after a gap, and
// at the longest text. Texts are compared character for character, so any edit to a catalogue
// entry has to be mirrored here.
void TestMessages::catalogueEntries_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");

    QTest::newRow("first") << 1 << QStringLiteral("Impossible d'accéder à un navigateur internet")
                           << QStringLiteral("Internet browser not found");
    QTest::newRow("typo acces") << 3 << QStringLiteral("Impossible de lire la base de registre")
                                << QStringLiteral("Failure to acces registry");
    QTest::newRow("after gap 4") << 5 << QStringLiteral("Aucun véhicule n'a encore été créé")
                                 << QStringLiteral("No car has been created in the database");
    QTest::newRow("typo odomeder") << 32
                                   << QStringLiteral("La valeur du compteur de début n'est pas renseignée")
                                   << QStringLiteral("The starting odomeder value is empty");
    QTest::newRow("longest") << 49
                             << QStringLiteral("Erreur pendant le renommage de l'application : vérifiez que vous "
                                               "êtes bien administrateur")
                             << QStringLiteral("Error during rename file operation : check if you have "
                                               "administrator access rights");
    QTest::newRow("database") << 50 << QStringLiteral("Problème lors de la création à la base")
                              << QStringLiteral("Database creation failure");
    QTest::newRow("typo vehicule") << 52 << QStringLiteral("Le véhicule n'est pas renseigné")
                                   << QStringLiteral("The vehicule is not selected");
    QTest::newRow("driver name 69") << 69 << QStringLiteral("Le nom du chauffeur n'est pas renseigné")
                                    << QStringLiteral("Driver name is empty");
    QTest::newRow("last") << 73
                          << QStringLiteral("Indiquer un nom différent si vous voulez renommer le chauffeur")
                          << QStringLiteral("Please give a different name if you want to rename this driver");
}

void TestMessages::catalogueEntries()
{
    QFETCH(int, id);
    QFETCH(QString, french);
    QFETCH(QString, english);

    // The fallback never comes back for these ids, since each one has text in both languages.
    QCOMPARE(messageText(id, false, QStringLiteral("fallback")), french);
    QCOMPARE(messageText(id, true, QStringLiteral("fallback")), english);
    QCOMPARE(catalogueText(id), french);
    // English entries sit 1000 ids above their French ones: for the row "last", 73 gives the
    // French text and 1073 the English one.
    QCOMPARE(catalogueText(id + 1000), english);
}

// Ids with no text in the requested language: 0, ids inside the gaps 4 and 15, 74 one past the
// last entry, and 1050, which is already in the English range yet still yields the fallback when
// English is asked for.
void TestMessages::fallbackWhenNoText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("english");

    QTest::newRow("id 0 fr") << 0 << false;
    QTest::newRow("id 0 en") << 0 << true;
    QTest::newRow("absent 4 fr") << 4 << false;
    QTest::newRow("absent 4 en") << 4 << true;
    QTest::newRow("absent 15 fr") << 15 << false;
    QTest::newRow("absent 15 en") << 15 << true;
    QTest::newRow("beyond 74 en") << 74 << true;
    QTest::newRow("already english id") << 1050 << true;
}

void TestMessages::fallbackWhenNoText()
{
    QFETCH(int, id);
    QFETCH(bool, english);

    const QString fallback = QStringLiteral("Texte de l'appelant — inchangé");
    QCOMPARE(messageText(id, english, fallback), fallback);
    // With no fallback given, the same ids give an empty text.
    QVERIFY(messageText(id, english).isEmpty());
}

void TestMessages::catalogueCoversBothLanguages()
{
    // Ids in this set have neither text; every other id from 1 to 73 must have both.
    const QSet<int> gaps{4, 15, 16, 17, 18, 43, 44};
    for (int id = 1; id <= 73; ++id) {
        const QString french = catalogueText(id);
        const QString english = catalogueText(id + 1000);
        if (gaps.contains(id)) {
            QVERIFY2(french.isEmpty() && english.isEmpty(), qPrintable(QString::number(id)));
            continue;
        }
        QVERIFY2(!french.isEmpty(), qPrintable(QStringLiteral("no French text for %1").arg(id)));
        QVERIFY2(!english.isEmpty(), qPrintable(QStringLiteral("no English text for %1").arg(id)));
        // Each text, in either language, fits in 255 characters.
        QVERIFY(french.size() <= 255);
        QVERIFY(english.size() <= 255);
        // A French text equal to its English counterpart fails this check.
        QVERIFY2(french != english, qPrintable(QString::number(id)));
    }
    // The bounds: id 0, its English twin 1000, and 74, one past the last id, are all empty.
    QVERIFY(catalogueText(0).isEmpty());
    QVERIFY(catalogueText(1000).isEmpty());
    QVERIFY(catalogueText(74).isEmpty());
}

void TestMessages::updateMessagesEndWithAddress()
{
    // The update messages (French 20 and 21, English 1020 and 1021) each end with a web address
    // after their last blank. Requiring blank > 0 also rules out a text with no blank at all,
    // where lastIndexOf gives -1.
    for (int fullId : {20, 21, 1020, 1021}) {
        const QString text = catalogueText(fullId);
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        QVERIFY2(blank > 0, qPrintable(text));
        QVERIFY2(text.mid(blank + 1).startsWith(QLatin1String("https://")), qPrintable(text));
    }
    QVERIFY(catalogueText(20).startsWith(
        QStringLiteral("Impossible de télécharger la derniere version, consultez le site ")));
    QVERIFY(catalogueText(1021).startsWith(
        QStringLiteral("Failure in checking last version number, consult ")));
}

void TestMessages::fileMissing()
{
    // The file name is inserted whole into the sentence, in either language.
    QCOMPARE(fileMissingText(QStringLiteral("zlib1.dll"), false),
             QStringLiteral("Le fichier zlib1.dll est introuvable dans le répertoire Kilotrak"));
    QCOMPARE(fileMissingText(QStringLiteral("zlib1.dll"), true),
             QStringLiteral("The file zlib1.dll can not be found in Kilotrak directory"));
}

// Labels are computed here, when the table is built, and only compared in unitLabels. Distance
// labels take no language flag, and among volume labels only litres differ by language (Litre
// against Liter).
void TestMessages::unitLabels_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("km") << distanceUnitLabel(DistanceUnit::Kilometres, false) << QStringLiteral("Km");
    QTest::newRow("kms") << distanceUnitLabel(DistanceUnit::Kilometres, true) << QStringLiteral("Kms");
    QTest::newRow("mile") << distanceUnitLabel(DistanceUnit::Miles, false) << QStringLiteral("Mile");
    QTest::newRow("miles") << distanceUnitLabel(DistanceUnit::Miles, true) << QStringLiteral("Miles");
    QTest::newRow("litre fr") << volumeUnitLabel(VolumeUnit::Litres, false, false) << QStringLiteral("Litre");
    QTest::newRow("litres fr") << volumeUnitLabel(VolumeUnit::Litres, false, true) << QStringLiteral("Litres");
    QTest::newRow("liter en") << volumeUnitLabel(VolumeUnit::Litres, true, false) << QStringLiteral("Liter");
    QTest::newRow("liters en") << volumeUnitLabel(VolumeUnit::Litres, true, true) << QStringLiteral("Liters");
    QTest::newRow("gallon fr") << volumeUnitLabel(VolumeUnit::Gallons, false, false) << QStringLiteral("Gallon");
    QTest::newRow("gallons fr") << volumeUnitLabel(VolumeUnit::Gallons, false, true) << QStringLiteral("Gallons");
    QTest::newRow("gallons en") << volumeUnitLabel(VolumeUnit::Gallons, true, true) << QStringLiteral("Gallons");
}

void TestMessages::unitLabels()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Each row sets the default locale, and currencyLabel must give that locale's symbol, for example
// € for fr_FR.
void TestMessages::currencyFollowsDefaultLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("symbol");

    QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("€");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("$");
    QTest::newRow("en_GB") << QStringLiteral("en_GB") << QStringLiteral("£");
}

void TestMessages::currencyFollowsDefaultLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, symbol);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(currencyLabel(), symbol);
}

// The expected values fit x × width / 800 rounded half to even. For example, 16 on 1280 gives
// 25.6, so 26; 2.0 on 1000 gives exactly 2.5, so 2; 14.0 on 1000 gives 17.5, so 18; and 100 on 640
// gives 80.
void TestMessages::screenScale_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");

    QTest::newRow("16 on 1280") << 1280 << 16.0 << 26;
    QTest::newRow("400 on 800") << 800 << 400.0 << 400;
    // Rounding goes to even rather than up: 2.5 becomes 2 while 3.5 becomes 4.
    QTest::newRow("half to even down") << 800 << 2.5 << 2;
    QTest::newRow("half to even up") << 800 << 3.5 << 4;
    QTest::newRow("computed half 2.5") << 1000 << 2.0 << 2;
    QTest::newRow("computed half 17.5") << 1000 << 14.0 << 18;
    QTest::newRow("1024 wide") << 1024 << 20.0 << 26;  // 25.6
    QTest::newRow("narrow screen") << 640 << 100.0 << 80;
    QTest::newRow("zero") << 1920 << 0.0 << 0;
}

void TestMessages::screenScale()
{
    QFETCH(int, width);
    QFETCH(double, x);
    QFETCH(int, expected);
    // The namespace is spelled out because inside the class the slot of the same name would be
    // found first.
    QCOMPARE(kt::screenScale(width, x), expected);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
