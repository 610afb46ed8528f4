// SPDX-License-Identifier: MIT
#include "app/run_edition.h"

// Starts the full edition and returns the status runEdition gives.
int main(int argc, char* argv[])
{
    return tandrel::runEdition(argc, argv, tandrel::Edition::full());
}
