// SPDX-License-Identifier: MIT
#include "editions/run_edition.h"

int main(int argc, char* argv[])
{
    return tandrel::runEdition(argc, argv, tandrel::Edition::earlier());
}
