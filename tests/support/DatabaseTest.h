#pragma once

#include "common/db/DbException.h"
#include "support/Printers.h"
#include "support/TestInstallation.h"

#include <gmock/gmock.h>

namespace velmora::test {

/// Tests that each get a new installation, once on each engine:
///
///     class Rating : public test::DatabaseTest {};
///     VLM_ON_BOTH_ENGINES(Rating);
///     TEST_P(Rating, PricesANightCall) { Db().Run(…); }
///
/// Where the engine does not matter, a plain TEST with a TestInstallation of its own is quicker.
class DatabaseTest : public testing::TestWithParam<DbKind>
{
protected:
    TestInstallation& Installation() { return m_installation; }
    DbConnection& Db() const { return m_installation.Db(); }

private:
    TestInstallation m_installation{GetParam()};
};

} // namespace velmora::test

#define VLM_ON_BOTH_ENGINES(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(velmora::DbKind::Sqlite, velmora::DbKind::Postgres),             \
                             testing::PrintToStringParamName())
