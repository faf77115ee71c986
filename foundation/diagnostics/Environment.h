#pragma once

#include <string>
#include <vector>

// What the program knows about itself and how it was started: the command-line arguments, the
// build information the libraries register, the project title (also the prefix of crash dump names),
// the platform name, build time and build machine.
class Environment
{
public:
    // The one environment, created on first use (static initialisers use it too).
    static Environment& GetInstance();

    // Takes the program's arguments (argv[0], the program name, is not one of them). "--log" among
    // them sends the log to standard error.
    void SetArguments(int count, const char* const* arguments);
    const std::vector<std::string>& GetArguments() const { return m_arguments; }
    // True when one argument equals the text exactly (case-sensitive).
    bool HasArgument(const std::string& argument) const;

    void AddLibraryInfo(const std::string& entry) { m_libraryInfo.push_back(entry); }
    const std::vector<std::string>& GetLibraryInfo() const { return m_libraryInfo; }

    void SetProjectTitle(const std::string& title) { m_projectTitle = title; }
    const std::string& GetProjectTitle() const { return m_projectTitle; }
    const std::string& GetPlatformName() const { return m_platformName; }
    void SetBuildTime(const std::string& time) { m_buildTime = time; }
    const std::string& GetBuildTime() const { return m_buildTime; }
    void SetBuildMachine(const std::string& machine) { m_buildMachine = machine; }
    const std::string& GetBuildMachine() const { return m_buildMachine; }

    // Logs all of the above, one line each.
    void LogInfo() const;

private:
    Environment() = default;

    std::vector<std::string> m_arguments;
    std::vector<std::string> m_libraryInfo;
    std::string m_projectTitle;
    std::string m_platformName = "Linux";
    std::string m_buildTime;
    std::string m_buildMachine;
};
