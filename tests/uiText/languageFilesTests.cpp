#include "globals.h"
#include "uiText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Every key the program asks for, by the window that shows it.
const char* const requiredKeys[] = {
    "CANCEL",
    "CLOSING_TYPLO",
    "CONFIG_ACCESS",
    "CONFIG_ACCESS_INSERT",
    "CONFIG_ACCESS_NBLETTER",
    "CONFIG_ACCESS_NBWORD",
    "CONFIG_ACCESS_OPAC",
    "CONFIG_ACCESS_SPEECH",
    "CONFIG_ACCESS_TIME_TO_REDUCE",
    "CONFIG_ACCESS_TRANSPARENCY",
    "CONFIG_ACCESS_TRANSPARENT",
    "CONFIG_COLORS",
    "CONFIG_COLORS_BLUE",
    "CONFIG_COLORS_COLOR",
    "CONFIG_COLORS_COLOR_BG",
    "CONFIG_COLORS_COLOR_TEXT",
    "CONFIG_COLORS_GREEN",
    "CONFIG_COLORS_RED",
    "CONFIG_COLORS_STATE",
    "CONFIG_COLORS_STATE_NORMAL",
    "CONFIG_COLORS_STATE_SELECT",
    "CONFIG_OVERVIEW",
    "CONFIG_POLICE",
    "CONFIG_POLICE_BOLD",
    "CONFIG_POLICE_ITALIC",
    "CONFIG_POSITION",
    "CONFIG_POSITION_FIX",
    "CONFIG_POSITION_FOLLOW_POINTER",
    "CONFIG_SELECT",
    "CONFIG_SELECT_BY_ARROWS",
    "CONFIG_SELECT_BY_CLIC",
    "CONFIG_SELECT_BY_FUNCTION",
    "CONFIG_SUPPORT",
    "CONFIG_SUPPORT_HELP",
    "CONFIG_SUPPORT_MAIL",
    "CTX_ACTIVATE",
    "CTX_CONFIG",
    "CTX_DEACTIVATE",
    "CTX_DICO",
    "CTX_QUIT",
    "DICO_ADD_WORD",
    "DICO_CHOSE_DICO",
    "DICO_CUE_WORD",
    "DICO_DELETE_DICO",
    "DICO_DELETE_WORD",
    "DICO_LOAD_DICO",
    "DICO_MANAGE_DICO",
    "DICO_MANAGE_WORDS",
    "DICO_MODIFY_WORD",
    "DICO_NEW_DICO",
    "DICO_NOTIF_ADDED",
    "DICO_NOTIF_CREATED",
    "DICO_NOTIF_DICO_DELETE",
    "DICO_NOTIF_IMPORT_ERROR",
    "DICO_NOTIF_LOADED",
    "DICO_NOTIF_RAZ_POND",
    "DICO_NOTIF_WORD_DELETED",
    "DICO_NOTIF_WORD_MODIFIED",
    "DICO_RAZ_DICO",
    "DICO_WARNING_DELETE_DICO",
    "DICO_WARNING_DELETE_DICO_TITLE",
    "DICO_WARNING_NOTTHISONE",
    "DICO_WARNING_RAZ_POND",
    "DICO_WARNING_RAZ_POND_TITLE",
    "ERROR_LOAD_DICO_1",
    "ERROR_LOAD_DICO_2",
    "ERROR_LOAD_DICO_3",
    "ERROR_LOAD_DICO_TITLE",
    "ERROR_LOAD_HOOK_1",
    "ERROR_LOAD_HOOK_2",
    "ERROR_LOAD_HOOK_3",
    "ERROR_LOAD_HOOK_TITLE",
    "ERROR_LOAD_SPEECH_1",
    "ERROR_LOAD_SPEECH_2",
    "ERROR_LOAD_SPEECH_3",
    "ERROR_LOAD_SPEECH_4",
    "ERROR_LOAD_SPEECH_TITLE",
    "ERROR_NO_SELECT_1",
    "ERROR_NO_SELECT_2",
    "ERROR_NO_SELECT_3",
    "ERROR_NO_SELECT_TITLE",
    "LOADING_TYPLO",
    "NEW_DICO_FROM_ACTUAL",
    "NEW_DICO_FROM_DEFAULT",
    "NEW_DICO_FROM_FILE",
    "NEW_DICO_NAME",
    "NEW_DICO_STATIC",
    "NEW_DICO_VIRGIN",
    "NEW_DICO_WARNING_ALREADY_EXIST",
    "NEW_DICO_WARNING_NAME",
    "POND",
    "SAVING TYPLO",
    "SPEECH_TEST_CUE",
    "TITLE_CONFIG",
    "TITLE_DICO",
    "TITLE_NEW_DICO",
    "TITLE_SPEECH",
    "TITLE_WARNING",
    "WORD",
};

// The keys of the uiText("...") calls in app/, gathered at build time.
std::set<std::string> keysAskedByCode()
{
    std::set<std::string> keys;
    std::ifstream list("keysAskedByCode.txt");
    for (std::string key; std::getline(list, key);) {
        if (!key.empty())
            keys.insert(key);
    }
    return keys;
}

TEST(LanguageFiles, HoldEveryKey)
{
    std::set<std::string> keys(std::begin(requiredKeys), std::end(requiredKeys));
    ASSERT_EQ(keys.size(), 99u);
    for (const std::string& key : keysAskedByCode())
        keys.insert(key);
    for (int index : { 0, 1 }) {
        g_languageIndex = index;
        for (const std::string& key : keys) {
            std::wstring text = uiText(key.c_str());
            EXPECT_NE(text, L"NULL") << (index == 0 ? "XMLSTRFR.xml: " : "XMLSTREN.xml: ") << key;
            EXPECT_FALSE(text.empty()) << (index == 0 ? "XMLSTRFR.xml: " : "XMLSTREN.xml: ") << key;
        }
    }
    g_languageIndex = 0;
}

} // namespace
