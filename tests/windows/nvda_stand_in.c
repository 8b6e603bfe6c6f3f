/* A stand-in for NVDA's controller client library (nvdaControllerClient64.dll)
 * for the window tests under Wine: it answers that NVDA runs and appends every
 * text it is asked to speak, in UTF-8, as a line of the file named by the
 * BREVINO_NVDA_LOG environment variable. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static void log_line(const wchar_t* text) {
    const wchar_t* log_name = _wgetenv(L"BREVINO_NVDA_LOG");
    if (log_name == NULL) {
        return;
    }
    FILE* log = _wfopen(log_name, L"ab");
    if (log == NULL) {
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* utf8 = (char*)malloc((size_t)size);
    if (utf8 != NULL) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL);
        fprintf(log, "%s\n", utf8);
        free(utf8);
    }
    fclose(log);
}

__declspec(dllexport) unsigned long __stdcall nvdaController_testIfRunning(void) {
    return 0;
}

__declspec(dllexport) unsigned long __stdcall nvdaController_speakText(const wchar_t* text) {
    log_line(text);
    return 0;
}

__declspec(dllexport) unsigned long __stdcall nvdaController_cancelSpeech(void) {
    return 0;
}

__declspec(dllexport) unsigned long __stdcall nvdaController_brailleMessage(const wchar_t* text) {
    (void)text;
    return 0;
}
