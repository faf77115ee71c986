#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <vector>

// What the program knows about itself and how it was started: the command-line arguments, the
// build information the libraries register, the project title (also the prefix of crash dump names),
// the platform name, build time and build machine. The one instance is Singleton<Environment>, created
// on first use (static initialisers use it too) and destroyed at exit.
class Environment : public Singleton<Environment>
{
public:
    // Takes the program's arguments (argv[0], the program name, is not one of them). "--log" among
    // them sends the log to standard error.
    void SetArguments(int count, const char* const* arguments);
    const std::vector<String>& GetArguments() const { return m_arguments; }
    // True when one argument equals the text exactly (case-sensitive).
    bool HasArgument(const String& argument) const;

    void AddLibraryInfo(const String& entry) { m_libraryInfo.push_back(entry); }
    const std::vector<String>& GetLibraryInfo() const { return m_libraryInfo; }

    void SetProjectTitle(const String& title) { m_projectTitle = title; }
    const String& GetProjectTitle() const { return m_projectTitle; }
    const String& GetPlatformName() const { return m_platformName; }
    void SetBuildTime(const String& time) { m_buildTime = time; }
    const String& GetBuildTime() const { return m_buildTime; }
    void SetBuildMachine(const String& machine) { m_buildMachine = machine; }
    const String& GetBuildMachine() const { return m_buildMachine; }

    // Logs all of the above, one line each.
    void LogInfo() const;

private:
    friend class Singleton<Environment>;
    Environment() = default;

    std::vector<String> m_arguments;
    std::vector<String> m_libraryInfo;
    String m_projectTitle;
    String m_platformName = "Linux";
    String m_buildTime;
    String m_buildMachine;
};
