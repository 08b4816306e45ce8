// The about window: its texts in both languages, the vendor's addresses and what clicking
// them does, and the facts read from the system.

#include "about/system_facts.h"
#include "about/ui/form_propos.h"
#include "core/messages.h"
#include "tests/support/fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace kt;

// Checks the about window's texts in both languages, its address labels and clicks, and the
// parsing of the processor and memory facts.
class TestFormPropos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");  // title, version, system label, memory suffix, OK hint
        // The version text joins programVersion and programRelease with a dot, so "8" and "14"
        // give "8.14", the same in both languages.
        QTest::newRow("French") << false
                                << QStringList{"A Propos de ...", "Version : 8.14", QString::fromUtf8("Système Exploitation :"),
                                               " Mo RAM", "Retour au menu"};
        QTest::newRow("English") << true
                                 << QStringList{"About ...", "Version : 8.14", "Operating System :", " MB RAM",
                                                "Back to main menu"};
    }
    void texts()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        test::TestContext t({.english = english});
        // The settings are written before the window is built, because every text is checked right
        // after construction with no refresh in between.
        t.settings.programVersion = "8";
        t.settings.programRelease = "14";
        TForm_propos w(*t.ctx);
        QCOMPARE(w.windowTitle(), texts[0]);
        QCOMPARE(w.Version_number->text(), texts[1]);
        QCOMPARE(w.Label6->text(), texts[2]);
        // The memory figure comes from the host, so only its unit suffix and a positive leading
        // number are checked, not the value itself.
        QVERIFY2(w.Memtot->text().endsWith(texts[3]), qPrintable(w.Memtot->text()));
        QVERIFY(w.Memtot->text().section(' ', 0, 0).toLongLong() > 0);
        QCOMPARE(w.LMDShapeButton1->toolTip(), texts[4]);
        // The name label keeps the same text in both languages.
        QCOMPARE(w.LMDLabelFill1->text(), QString("Kilotrak"));
        QVERIFY(!w.Systeme->text().isEmpty());
        QVERIFY(!w.process->text().isEmpty());
        QVERIFY(!w.langue->text().isEmpty());
        QVERIFY(!w.Label1->text().isEmpty());
    }

    void addressesHiddenWhenUnset()
    {
        // No website or support address is stored here, so all three address labels must stay
        // hidden.
        test::TestContext t;
        TForm_propos w(*t.ctx);
        QVERIFY(w.Label2->isHidden());
        QVERIFY(w.Label3->isHidden());
        QVERIFY(w.Label4->isHidden());
    }

    void clickingTheAddresses_data()
    {
        QTest::addColumn<bool>("desktopTakesIt");
        QTest::newRow("opened") << true;
        QTest::newRow("nothing to open them") << false;
    }
    void clickingTheAddresses()
    {
        QFETCH(bool, desktopTakesIt);
        test::TestContext t;
        // With both addresses stored, all three labels show; only Label2 and Label4 are clicked
        // below.
        t.store->writeString("Software", "Website", "https://kilotrak.example/");
        t.store->writeString("Software", "Support", "aide@kilotrak.example");
        TForm_propos w(*t.ctx);
        QVERIFY(!w.Label2->isHidden() && !w.Label3->isHidden() && !w.Label4->isHidden());
        QList<QUrl> opened;
        // The hook stands in for the desktop call, so no browser or mail program starts. Its
        // return value says whether the desktop accepted the address.
        w.openUrl = [&](const QUrl& url) { opened << url; return desktopTakesIt; };
        w.Label2Click();
        w.Label4Click();
        // The website goes out unchanged, while the support address gains the mailto scheme.
        QCOMPARE(opened, QList<QUrl>({QUrl("https://kilotrak.example/"), QUrl("mailto:aide@kilotrak.example")}));
        // Each refused address gives one French message: 1 for the website and 2 for the mail
        // address. Accepted ones give none.
        QCOMPARE(t.prompts.messages,
                 desktopTakesIt ? QStringList() : QStringList({messageText(1, false), messageText(2, false)}));
    }

    void processorModel_data()
    {
        QTest::addColumn<QString>("cpuinfo");
        QTest::addColumn<QString>("model");
        // The model comes from the "model name" line in one layout and from the "Model" line in
        // the other. Text that names neither gives an empty string.
        QTest::newRow("x86") << "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
                                "model name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\nflags\t\t: fpu\n"
                             << "Intel(R) Xeon(R) CPU @ 2.20GHz";
        QTest::newRow("Raspberry Pi") << "processor\t: 0\nBogoMIPS\t: 108.00\n\nHardware\t: BCM2835\n"
                                         "Model\t\t: Raspberry Pi 4 Model B Rev 1.4\n"
                                      << "Raspberry Pi 4 Model B Rev 1.4";
        QTest::newRow("nothing named") << "processor\t: 0\n" << "";
    }
    void processorModel()
    {
        QFETCH(QString, cpuinfo);
        QFETCH(QString, model);
        QCOMPARE(kt::processorModel(cpuinfo), model);
    }

    void totalMemory_data()
    {
        QTest::addColumn<QString>("meminfo");
        QTest::addColumn<qint64>("megabytes");
        // The kB figure is divided by 1024 and rounded to the nearest megabyte. So 25165824 gives
        // 24576, 1536 (1.5) rounds up to 2, 1535 rounds down to 1, and a missing MemTotal line
        // gives 0.
        QTest::newRow("24 GiB") << "MemTotal:       25165824 kB\nMemFree:  1 kB\n" << qint64(24576);
        QTest::newRow("rounded up") << "MemTotal: 1536 kB\n" << qint64(2);
        QTest::newRow("rounded down") << "MemTotal: 1535 kB\n" << qint64(1);
        QTest::newRow("absent") << "MemFree: 1 kB\n" << qint64(0);
    }
    void totalMemory()
    {
        QFETCH(QString, meminfo);
        QFETCH(qint64, megabytes);
        QCOMPARE(totalMemoryMb(meminfo), megabytes);
    }
};

// QTEST_MAIN creates the application object that the window's widgets need.
QTEST_MAIN(TestFormPropos)
#include "test_form_propos.moc"
