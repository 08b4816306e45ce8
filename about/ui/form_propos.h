#pragma once
// The about window: the program's name and version, the vendor's addresses and a few facts
// about the computer.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace kt {

struct AppContext;

class TForm_propos : public QDialog {
    Q_OBJECT
public:
    explicit TForm_propos(AppContext& ctx, QWidget* parent = nullptr);

    // How an address is handed to the desktop; replaced in tests.
    std::function<bool(const QUrl&)> openUrl;

    void Label2Click();  // the web site; message 1 when no browser takes it
    void Label4Click();  // the support address; message 2 when no mail program takes it

    QLabel* LMDLabelFill1 = nullptr;
    QLabel* Label1 = nullptr;          // the notice
    QLabel* Version_number = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;          // web site
    QLabel* Label4 = nullptr;          // support address
    QLabel* Label6 = nullptr;
    QLabel* Systeme = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* process = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* langue = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Memtot = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK

private:
    AppContext& m_ctx;
    QString m_web;
    QString m_mail;
};

}  // namespace kt
