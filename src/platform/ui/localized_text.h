#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/services/localization.h"

namespace pw {

class Text;

// Puts the translation of Term, with its named parameters filled in, into the
// Text on the same object: when it wakes up, when the language changes and
// whenever asked (Relocalize). A term missing from the table shows as the term
// itself, so a gap is visible rather than blank.
class LocalizedText : public Component {
public:
    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);
    // {NAME} placeholders; setting one relocalises.
    void SetParameter(const std::string& name, std::string value);
    void SetParameters(Localization::Parameters parameters);
    const Localization::Parameters& Parameters() const { return _parameters; }

    void Relocalize();

protected:
    void Awake() override { Relocalize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term;
    Localization::Parameters _parameters;
    int _listener = 0;
};

}  // namespace pw
