#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <span>
#include <vector>

// What the program knows about itself and how it was started: the source version, platform name, build
// time (the compile date and time, "Jul 16 2012 10:20:29", unless the build stamped it), build machine
// and configuration, the command-line arguments, the build information the libraries register, the
// project and the project title (also the prefix of crash dump names). The one instance is
// Singleton<Environment>, created on first use (static initialisers use it too) and destroyed at exit.
class Environment : public Singleton<Environment>
{
public:
    // Takes the program's arguments in order, the program name (argv[0]) first. "--log" among them sends
    // the log to standard error.
    void SetArguments(int count, const char* const* arguments);
    const std::vector<String>& GetArguments() const { return m_arguments; }
    // The arguments after the program name: the options the program was started with.
    std::span<const String> GetOptions() const
    {
        return m_arguments.empty() ? std::span<const String>() : std::span<const String>(m_arguments).subspan(1);
    }
    // True when one argument equals the text exactly (case-sensitive).
    bool HasArgument(const String& argument) const;

    void AddLibraryInfo(const String& entry) { m_libraryInfo.push_back(entry); }
    const std::vector<String>& GetLibraryInfo() const { return m_libraryInfo; }

    // "UNKNOWN" until a stamped build sets the number of its source revision.
    void SetSourceVersion(const String& version) { m_sourceVersion = version; }
    const String& GetSourceVersion() const { return m_sourceVersion; }
    const String& GetConfiguration() const { return m_configuration; }
    const String& GetProject() const { return m_project; }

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
    Environment();

    String m_sourceVersion = "UNKNOWN";
    // The platform the program runs on: this build is for Linux, and a log or crash report that said
    // "Windows" would send whoever reads it to the wrong system.
    String m_platformName = "Linux";
    String m_buildTime;
    String m_buildMachine;
    String m_configuration = "Master";
    std::vector<String> m_arguments;
    std::vector<String> m_libraryInfo;
    String m_project = "ZMK3";
    String m_projectTitle;
};
