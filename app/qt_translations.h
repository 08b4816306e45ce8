#pragma once
// Qt's own texts (the buttons of standard dialogs, the file and print dialogs, the calendar's
// context menu) in the program's language, not the desktop's: a French user of an English
// desktop reads "Annuler" beside the program's French captions, and the other way round.

#include <QTranslator>

namespace kt {

class QtTranslations {
public:
    QtTranslations() = default;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;
    ~QtTranslations();

    // French installs Qt's French catalogue; English (Qt's own language) removes it. Returns
    // false when the French catalogue is missing: Qt's texts then stay in English.
    bool apply(bool english);

private:
    QTranslator m_french;
    bool m_installed = false;
};

}  // namespace kt
