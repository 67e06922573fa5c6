/*
 * Passes the command line without the program name to RunApplication and turns an escaped
 * std::exception into exit code 1.
 */
#include "app/Application.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try
    {
        return Quillmark::RunApplication(arguments, std::cout, std::cerr);
    }
    catch (const std::exception& error)
    {
        std::cerr << "quillmark: internal error: " << error.what() << '\n';
        return 1;
    }
}
