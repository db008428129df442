// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharCase.h"

#include <QLineEdit>
#include <QValidator>

namespace orvel::framework {

namespace {

// A validator that never rejects input: it only rewrites the whole text into the chosen case.
class CaseValidator : public QValidator
{
public:
    CaseValidator(CharCase charCase, QObject *parent)
        : QValidator(parent)
        , m_case(charCase)
    {
    }
    State validate(QString &input, int &) const override
    {
        // The whole text is recased on each validation, so typed and pasted characters alike end
        // up in one case.
        input = m_case == CharCase::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    CharCase m_case;
};

} // namespace

void setCharCase(QLineEdit *edit, CharCase charCase)
{
    // The edit becomes the validator's parent, so the validator is deleted with the edit.
    edit->setValidator(new CaseValidator(charCase, edit));
}

} // namespace orvel::framework
