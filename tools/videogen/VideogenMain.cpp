/*
 * Command-line front end for the generator: it reads an optional folder, runs WriteAll and turns
 * the result into an exit code.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/videogen/VideoGenerator.h"

// quillmark_videogen [CONTENT_FOLDER]: writes the generated clips into the content folder
// (default ./content), naming each file it writes.
int main(int argc, char** argv)
{
    // Asking for help exits with 0, too many arguments with 2; a failed write gives 1.
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")))
    {
        std::cerr << "usage: quillmark_videogen [CONTENT_FOLDER]   (default: ./content)\n";
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : "content";
    std::vector<std::string> written;
    std::string error;
    const bool ok = Videogen::VideoGenerator::WriteAll(folder, written, error);
    // Printed before `ok` is checked, so files finished ahead of a failure are still named.
    for (const std::string& file : written)
        std::cout << (folder / file).string() << "\n";
    if (!ok)
    {
        std::cerr << "quillmark_videogen: " << error << "\n";
        return 1;
    }
    return 0;
}
