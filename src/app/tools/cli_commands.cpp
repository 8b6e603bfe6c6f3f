#include "app/tools/cli_commands.h"

namespace brevino::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {};
    return all;
}

}  // namespace brevino::cli
