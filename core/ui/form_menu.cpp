/*
 * Sets the main window's object name, title and an empty central widget named LMDFill1; here ctx
 * is only stored.
 */
#include "core/ui/form_menu.h"

#include "core/app_context.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kt {

TForm_menu::TForm_menu(AppContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_menu"));
    setWindowTitle(QStringLiteral("Kilotrak"));
    auto* fill = new QWidget(this);
    fill->setObjectName(QStringLiteral("LMDFill1"));
    setCentralWidget(fill);
}

}  // namespace kt
