#pragma once
// The main window: a maximised frame titled "Kilotrak".

#include <QMainWindow>

namespace kt {

struct AppContext;

class TForm_menu : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_menu(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& m_ctx;
};

}  // namespace kt
