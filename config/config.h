// The configuration store: every user setting as a typed value under a dotted
// key (config.splash.time), and the file "TYPLO.cfg" that keeps them between runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class Config
{
public:
    // Three empty maps; path null.
    Config();
    // Reads the file over the built-in defaults, so a key the file lacks keeps
    // its default. A file that is missing or cannot be read gives the defaults
    // alone; one that exists but cannot be read also sets readFailed.
    // fileName is held, not copied: it must outlive the store.
    explicit Config(const wchar_t* fileName);
    ~Config();
    // Takes over the other's settings (left empty), its path and readFailed.
    Config& operator=(Config&& other);

    // An absent key reads as the empty text, 0 or no, and stays absent.
    std::wstring getString(std::wstring key) const;
    void setString(std::wstring key, std::wstring value);
    std::uint32_t getUnsigned(std::wstring key) const;
    void setUnsigned(std::wstring key, std::uint32_t value);
    bool getBool(std::wstring key) const;
    void setBool(std::wstring key, bool value);

    // The signed speech rate, kept as magnitude (config.voice.rate) and sign
    // (config.voice.rate.negative).
    std::int32_t getVoiceRate() const;
    void setVoiceRate(std::int32_t rate);

    // Sets the 27 built-in defaults; config.app.lang has none.
    void setDefaults();

    // Writes every setting present, replacing the file only once the whole new
    // content is on disk. False when it could not be written.
    bool save(const wchar_t* fileName) const;

    const wchar_t* path;
    // The file exists but could not be read: the store holds only the defaults,
    // and saving them would replace the user's settings.
    bool readFailed;
    std::map<std::wstring, std::wstring> stringValues;
    std::map<std::wstring, std::uint32_t> unsignedValues;
    std::map<std::wstring, bool> boolValues;
};

// The settings of the running program; loaded at start, saved when it quits.
extern Config g_config;
