/*
 * Gives a window its common behaviour. applyWindowConventions sizes the window, records the hint
 * setting as a dynamic property and installs one ConventionFilter on the window and on every child
 * it has at that moment. The filter reads the hint property at each tooltip, and it turns Enter
 * into the OK action or into a field's own action. Because the filter is installed only on
 * children that already exist, the call must come after the window's controls are built. F1 then
 * opens the manual through openHelp, which reads the settings as they are when the key is pressed.
 */
#include "core/ui/window_conventions.h"

#include "core/app_context.h"
#include "core/startup.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QUrl>

namespace kt {

namespace {

// setHintsShown writes this property and the filter reads it, so switching hints later needs no
// new filter.
const char* const kHintsProperty = "kilotrakHintsShown";

// Eats tooltips when hints are off and turns Enter into the OK button's action.
class ConventionFilter : public QObject {
public:
    // The window is the filter's parent, so the filter is deleted together with the window.
    ConventionFilter(QWidget& window, std::function<void()> onOk,
                     QList<QPair<QWidget*, std::function<void()>>> enterInField)
        : QObject(&window), m_window(window), m_onOk(std::move(onOk)), m_enterInField(std::move(enterInField))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the tooltip; the property is read on every tooltip event, so
        // setHintsShown takes effect at once.
        if (event->type() == QEvent::ToolTip && !m_window.property(kHintsProperty).toBool())
            return true;
        // Without an onOk handler, Enter goes on to the widget as usual.
        if (event->type() == QEvent::KeyPress && m_onOk) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Widgets of another top-level window that sit under this one, such as a child dialog,
            // keep their own Enter.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !isMemo(watched)
                && belongsToWindow(watched)) {
                enterPressed(watched);
                // The key is consumed, so the focused field does not act on Enter as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isMemo(QObject* object)
    {
        // The walk goes up the parents so that the inner parts of a text box count as the text
        // box, and it stops at the window's edge.
        for (QObject* o = object; o; o = o->parent()) {
            if (qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o))
                return true;
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                break;
        }
        return false;
    }

    void enterPressed(QObject* target)
    {
        // A field matches only when it received the key itself; the first match in the list wins.
        for (const auto& [field, action] : std::as_const(m_enterInField)) {
            if (target == field) {
                action();
                return;
            }
        }
        m_onOk();
    }

    bool belongsToWindow(QObject* object) const
    {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && widget->window() == &m_window;
    }

    QWidget& m_window;
    std::function<void()> m_onOk;
    QList<QPair<QWidget*, std::function<void()>>> m_enterInField;
};

// Window managers draw the title bold and a little larger, followed by the program's name,
// beside an icon and three buttons, and cut what does not fit ("Nouveau Vé…e").
int titleBarWidth(const QWidget& window)
{
    QString title = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    // The program's name is added after a dash unless the title already ends with it.
    if (!program.isEmpty() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = window.font();
    font.setBold(true);
    // A font set in pixels is scaled by 5/4 in integer steps, for example 12 px becomes 15 px.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.25);
    else
        font.setPixelSize(font.pixelSize() * 5 / 4);
    constexpr int kIconAndButtons = 4 * 32;
    constexpr int kPadding = 2 * 16;
    // 128 pixels for the icon and buttons plus 32 of padding are added, so a title 200 pixels wide
    // needs 360.
    return QFontMetrics(font).horizontalAdvance(title) + kIconAndButtons + kPadding;
}

void installOnTree(QWidget& window, QObject* filter)
{
    window.installEventFilter(filter);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(filter);
}

}  // namespace

void setHintsShown(QWidget& window, bool shown) { window.setProperty(kHintsProperty, shown); }

void applyWindowConventions(QWidget& window, AppContext& ctx, const WindowOptions& options)
{
    const AppSettings& s = ctx.settings;
    // adjustSize lets the layout settle first, so sizeHint gives the natural size that the scaling
    // starts from.
    window.adjustSize();
    if (s.scale)
        window.resize(scaledWindowSize(window.sizeHint(), ctx.screen, s.ecran169, options.screenShare));
    // Only top-level windows are widened, and never beyond the screen's width.
    if (window.isWindow() && window.width() < titleBarWidth(window))
        window.resize(qMin(titleBarWidth(window), ctx.screen.width), window.height());

    setHintsShown(window, s.help && !options.hintsAlwaysOff);
    // The filter is allocated here and owned by the window.
    installOnTree(window, new ConventionFilter(window, options.onOk, options.enterInField));

    if (!options.helpKey)
        return;
    const int context = options.helpContext;
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    // With WindowShortcut, F1 works only while this window is the active one.
    help->setContext(Qt::WindowShortcut);
    // The settings are captured by pointer, so a later change of language or help folder applies
    // to the next F1; ctx.settings must therefore outlive the window.
    const AppSettings* settings = &ctx.settings;
    QObject::connect(help, &QShortcut::activated, &window, [settings, context] { openHelp(*settings, context); });
}

QString helpFilePath(const AppSettings& settings)
{
    // With no help folder the path is empty, and openHelp then returns false.
    if (settings.helpFolder.isEmpty())
        return {};
    const QString language = settings.english ? QStringLiteral("en") : QStringLiteral("fr");
    return QDir(settings.helpFolder).filePath(language + QStringLiteral("/index.html"));
}

QUrl helpUrl(const AppSettings& settings, int context)
{
    QUrl url = QUrl::fromLocalFile(helpFilePath(settings));
    // For example, context 12 gives "#ctx-12"; a context of 0 or less leaves no fragment, so the
    // manual opens at its start.
    if (context > 0)
        url.setFragment(QStringLiteral("ctx-%1").arg(context));
    return url;
}

bool openHelp(const AppSettings& settings, int context)
{
    const QString file = helpFilePath(settings);
    // The manual must exist on disk; otherwise false is returned before any browser is asked to
    // open it.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    return QDesktopServices::openUrl(helpUrl(settings, context));
}

}  // namespace kt
