// The main program of the form tests: the back end's application object, then the tests.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "platform/application.h"
#include "platform/testing/driver.h"

#include <cstdlib>

namespace {
platform::Application* theApplication = nullptr;
}

platform::Application& platform::testing::testApplication()
{
    return *theApplication;
}

int main(int argc, char* argv[])
{
    platform::Application application(argc, argv);
    theApplication = &application;
    doctest::Context context(argc, argv);
    // Ended by exit, not by a return: a program that waited inside main, as one in a page
    // does, has returned from it already when it resumes.
    std::exit(context.run());
}
