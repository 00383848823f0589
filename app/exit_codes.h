// The exit codes of zumbly, as --help and the README list them. A script's own outcomes are
// 1 and 2; the others follow the BSD sysexits convention, so that a caller can tell a usage
// fault from a broken install or configuration.
#pragma once

enum ExitCode : int {
    kExitOk = 0,
    kExitExpectationFailed = 1,  // a script's expectation did not hold
    kExitScriptError = 2,        // a bad script line, a missing object or field
    kExitUsage = 64,             // a bad option or argument
    kExitMissingFiles = 66,      // the content or assets folder is missing or unreadable
    kExitNoWindow = 69,          // no display, or the window cannot open
    kExitFolderInUse = 75,       // another game is playing on the data folder (try again later)
    kExitDataFolder = 77,        // the data folder is not a folder or cannot be read
    kExitConfiguration = 78,     // a configuration or content file does not parse
};
