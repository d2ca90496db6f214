// validate_content CONTENT_FOLDER: prints one line per content error and exits with 1 when there is any.

#include <iostream>

#include "app/ContentCheck.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: validate_content CONTENT_FOLDER\n";
        return 2;
    }
    const auto errors = game::validate::ValidateContent(argv[1]);
    for (const auto& error : errors) std::cout << error.ToString() << '\n';
    if (!errors.empty()) {
        std::cout << errors.size() << " content error(s)\n";
        return 1;
    }
    std::cout << "content is valid\n";
    return 0;
}
