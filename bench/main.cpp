/*
 * Makes the result of runBenchmarks the exit status of the program.
 */
#include "limits.h"

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
