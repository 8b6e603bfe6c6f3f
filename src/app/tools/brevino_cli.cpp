// brevino-cli: Brevino's engine without a window, for batch work and tests.
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/batch_command.h"
#include "app/tools/cli_commands.h"
#include "core/platform/platform.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void print_usage(std::ostream& out) {
    out << "Usage: brevino-cli COMMAND [ARGUMENTS...]\n"
           "       brevino-cli --help\n\n"
           "Brevino's score engine from the command line.\n";
    if (!brevino::cli::commands().empty()) {
        out << "\nCommands:\n";
    }
    // Reads the same table main() dispatches from, so a command added there is listed here as
    // well.
    for (const auto& command : brevino::cli::commands()) {
        out << "  brevino-cli " << command.synopsis << "\n";
    }
    out << "\n" << brevino::cli::BATCH_HELP;
    out << "\nExit status: 0 on success, 1 for a file or format error, 2 for wrong usage.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = brevino::program_arguments(argc, argv);
    if (arguments.empty()) {
        print_usage(std::cerr);
        return 2;
    }
    // Looked at only in first place; after a command name it is passed on to that command.
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        print_usage(std::cout);
        return 0;
    }
    for (const auto& command : brevino::cli::commands()) {
        if (command.name == arguments[0]) {
            // The command receives its arguments without its own name, possibly none. The span
            // points into `arguments`, which outlives the call.
            return command.run(std::span(arguments).subspan(1));
        }
    }
    std::cerr << "brevino-cli: unknown command: " << arguments[0] << "\n\n";
    print_usage(std::cerr);
    return 2;
}
