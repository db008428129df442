// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::test {

/// One set of throwaway databases per test executable, shared by its tests; each test gets a
/// fresh session as the program's login and one as the superuser.
class DbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!s_db)
            s_db = new TestDatabase(
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name()));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override
    {
        session = std::make_unique<data::Connection>(s_db->session());
        session->open();
        admin = std::make_unique<data::Connection>(s_db->superuser());
        admin->open();
    }
    static TestDatabase &db() { return *s_db; }

    std::unique_ptr<data::Connection> session;
    std::unique_ptr<data::Connection> admin;

private:
    static inline TestDatabase *s_db = nullptr;
};

} // namespace orvel::test
