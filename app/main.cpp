/*
 * Entry point: hands the arguments to RunProgram and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    return vx::RunProgram(argc, argv);
}
