-- What a call costs. A row with a [DateFrom] holds from that day until the next row of its owner.
-- NOT NULL marks the values without which the call server could not load a book.

-- A telephone code: a country, a city or mobile network in it, or a district of that. [Full_code] is the three joined.
CREATE TABLE [tel_code] (
    [Id]           ID,
    [Country_code] TEXT,
    [City_code]    TEXT,
    [Region_code]  TEXT,
    [Full_code]    TEXT,
    [CountryName]  TEXT,
    [CityName]     TEXT,
    [RegionName]   TEXT,
    [IsMobile]     FLAG DEFAULT 0,
    [Note]         TEXT,
    [OperationId]  INTEGER
);

-- A currency of tariffs.
CREATE TABLE [currency] (
    [Id]      ID,
    [Name]    TEXT,
    [Code]    TEXT,
    [Note]    TEXT,
    [Default] FLAG DEFAULT 0
);

-- What one unit of a currency is worth in the currency of the stored costs.
CREATE TABLE [currency_rate] (
    [Id]         ID,
    [CurrencyId] INTEGER,
    [DateFrom]   DATETIME,
    [Rate]       MONEY,
    [Note]       TEXT
);

-- A tariffing profile: a name for the rules in [profile_data].
CREATE TABLE [profile] (
    [Id]      ID,
    [Name]    TEXT,
    [Note]    TEXT,
    [Default] FLAG DEFAULT 0
);

-- How a duration is rounded (in seconds), how a cost is corrected, and when the soft and night bands are.
CREATE TABLE [profile_data] (
    [Id]             ID,
    [ProfileId]      INTEGER NOT NULL,
    [DateFrom]       DATETIME,
    [TariffInterval] INTEGER NOT NULL DEFAULT 60,
    [MinTime]        INTEGER NOT NULL DEFAULT 0,
    [FreeTime]       INTEGER NOT NULL DEFAULT 0,
    [TruncatedTime]  INTEGER NOT NULL DEFAULT 0,
    [TimeCorrection] INTEGER NOT NULL DEFAULT 0,
    [Multiplier]     MONEY NOT NULL DEFAULT 1.0,
    [Addition]       MONEY NOT NULL DEFAULT 0.0,
    [SoftTimeBegin]  TIME,
    [SoftTimeEnd]    TIME,
    [NightTimeBegin] TIME,
    [NightTimeEnd]   TIME
);

-- A carrier. The default one prices the calls of trunks that name none.
CREATE TABLE [operator] (
    [Id]           ID,
    [Name]         TEXT UNIQUE,
    [Country_code] TEXT,
    [IsActive]     FLAG DEFAULT 1,
    [Note]         TEXT,
    [Default]      FLAG DEFAULT 0
);

-- A carrier's VAT, in per cent.
CREATE TABLE [vat] (
    [Id]         ID,
    [OperatorId] INTEGER NOT NULL,
    [DateFrom]   DATETIME,
    [Vat]        MONEY,
    [Note]       TEXT
);

-- A day on which a carrier's holiday tariff holds; without a [Year], in every year.
CREATE TABLE [holiday] (
    [Id]         ID,
    [OperatorId] INTEGER NOT NULL,
    [Name]       TEXT,
    [Day]        INTEGER NOT NULL,
    [Month]      INTEGER NOT NULL,
    [Year]       INTEGER
);

-- Destinations that a carrier prices alike.
CREATE TABLE [zone] (
    [Id]         ID,
    [OperatorId] INTEGER,
    [Name]       TEXT,
    [Note]       TEXT
);

-- The beginning of the numbers of a zone; the longest match wins. '***' stands for local calls, '###' for those in the area.
CREATE TABLE [zone_code] (
    [Id]        ID,
    [ZoneId]    INTEGER NOT NULL,
    [Full_code] TEXT
);
CREATE INDEX [zone_code_by_zone] ON [zone_code] ([ZoneId]);

-- A zone's prices per minute, without VAT. A variant that is NULL means [Tariff].
CREATE TABLE [zone_tariff] (
    [Id]             ID,
    [ZoneId]         INTEGER NOT NULL,
    [CurrencyId]     INTEGER,
    [ProfileId]      INTEGER NOT NULL DEFAULT 0,
    [DateFrom]       DATETIME,
    [Tariff]         MONEY,
    [SoftTariff]     MONEY,
    [NightTariff]    MONEY,
    [SaturdayTariff] MONEY,
    [SundayTariff]   MONEY,
    [HolidayTariff]  MONEY
);

-- The prices of a single code, which outrank those of its zone.
CREATE TABLE [zone_code_tariff] (
    [Id]             ID,
    [ZoneCodeId]     INTEGER NOT NULL,
    [CurrencyId]     INTEGER,
    [ProfileId]      INTEGER NOT NULL DEFAULT 0,
    [DateFrom]       DATETIME,
    [Tariff]         MONEY,
    [SoftTariff]     MONEY,
    [NightTariff]    MONEY,
    [SaturdayTariff] MONEY,
    [SundayTariff]   MONEY,
    [HolidayTariff]  MONEY
);
CREATE INDEX [zone_code_tariff_by_code] ON [zone_code_tariff] ([ZoneCodeId]);
