// The main program of the form tests: the back end's application object, then the tests.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "application.h"

int main(int argc, char* argv[])
{
    platform::Application application(argc, argv);
    doctest::Context context(argc, argv);
    return context.run();
}
