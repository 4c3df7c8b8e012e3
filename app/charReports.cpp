#include "charReports.h"

#include "dialogs/namePromptDialog.h"
#include "globals.h"

void suspendCharReports()
{
    g_enableCharHook(FALSE);
}

void resumeCharReports()
{
    if (g_configDialog || g_dictionaryDialog || g_speechDialog || g_importRunning || anyNamePromptOpen())
        return;
    g_enableCharHook(TRUE);
}
