// Start-up of the number-guessing game.
#include "application.h"
#include "random.h"
#include "texts.h"
#include "unit1.h"

int main(int argc, char* argv[])
{
    platform::Random random;
    return platform::runApplication<guess::TForm1>(argc, argv, guess::texts::ApplicationTitle,
                                                   random);
}
