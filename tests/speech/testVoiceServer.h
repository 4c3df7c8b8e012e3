// The test voice server, typlo_test_voice.dll: an in-process COM server that
// stands in for the platform's voice class in the test prefix and logs every
// call it is asked to make (see RecordingVoice) to a file. For tests only.
#pragma once

#include <string>

// The value beside the class's registration that names the log file.
constexpr wchar_t kTestVoiceLogValue[] = L"TyploTestVoiceLog";

// Registers the server as the voice class for every process of the prefix,
// logging to logPath, and puts the previous registration back when destroyed.
class TestVoiceServerRegistration
{
public:
    TestVoiceServerRegistration(const std::wstring& dllPath, const std::wstring& logPath);
    ~TestVoiceServerRegistration();
    bool registered() const;

private:
    bool ok = false;
    bool hadServer = false;
    std::wstring previousServer;
    bool hadThreadingModel = false;
    std::wstring previousThreadingModel;
};
