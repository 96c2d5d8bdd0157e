#include "app/core/word_family.h"

#include <map>
#include <string>
#include <vector>

#include "app/core/word_forms.h"

int wordFamilyId(DictionaryStore& store, const char* szWord) {
    const std::vector<std::string> forms = wordFormCandidates(szWord != nullptr ? szWord : "");
    if (forms.empty()) return 0;
    // Rows come in "ID" order, so the first row of a headword has its lowest "ID".
    std::map<std::string, int> firstIds;
    for (CppSQLite3Query rows = store.headwordIds(forms); !rows.atEnd(); rows.advance())
        firstIds.emplace(rows.columnText(1), rows.columnInt(0));
    for (const std::string& form : forms) {
        const auto found = firstIds.find(form);
        if (found != firstIds.end()) return found->second;
    }
    return 0;
}
