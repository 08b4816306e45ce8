/*
 * Installs and removes Qt's French catalogue as the program's language changes. m_installed
 * records whether the translator is in the application, so repeated calls and the destructor never
 * remove or install it twice.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace kt {

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_french);
}

bool QtTranslations::apply(bool english)
{
    if (english) {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_french);
        m_installed = false;
        return true;
    }
    if (m_installed)
        return true;
    // The catalogue is read only once: after a successful load isEmpty is false, so switching back
    // to French reinstalls it without reading the file again.
    if (m_french.isEmpty()
        && !m_french.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_french);
    return m_installed;
}

}  // namespace kt
