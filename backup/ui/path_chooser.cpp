/*
 * A read-only line edit beside a browse button. browse opens a folder or file dialog, depending on
 * the mode, at a start folder worked out from the current path. A non-empty choice goes through
 * setPath, which updates the edit and emits pathChanged.
 */
#include "backup/ui/path_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace kt {

PathChooser::PathChooser(Mode mode, QWidget* parent) : QWidget(parent), m_mode(mode)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("path"));
    m_edit->setReadOnly(true);
    m_edit->setMinimumWidth(320);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("browse"));
    m_button->setText(QStringLiteral("..."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // The edit cannot be typed in, so focus given to the widget goes to the button.
    setFocusProxy(m_button);
    connect(m_button, &QToolButton::clicked, this, &PathChooser::browse);
}

QString PathChooser::path() const { return m_edit->text(); }

void PathChooser::setPath(const QString& path)
{
    m_edit->setText(path);
    // Emits on every call, including one that sets the same path again.
    Q_EMIT pathChanged(path);
}

QString PathChooser::dialogFilter() const
{
    // "Zip backup|*.zip|Normal backup|*.id" becomes "Zip backup (*.zip);;Normal backup (*.id)".
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    // Pairs are read two parts at a time. A trailing description without a pattern is dropped, and
    // an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

void PathChooser::browse()
{
    const QString current = path();
    // With no path the dialog opens at m_startFolder. In Folder mode it opens at the path itself.
    // In File mode it opens at the file's folder, so "/data/b.zip" opens at "/data".
    const QString start = current.isEmpty() ? m_startFolder
                                            : (m_mode == Mode::Folder ? current : QFileInfo(current).absolutePath());
    QString chosen;
    if (m_mode == Mode::Folder)
        chosen = QFileDialog::getExistingDirectory(this, m_title, start);
    else
        chosen = QFileDialog::getOpenFileName(this, m_title, start, dialogFilter());
    // A cancelled dialog returns an empty string, which leaves the path unchanged and emits
    // nothing.
    if (!chosen.isEmpty())
        setPath(chosen);
}

}  // namespace kt
