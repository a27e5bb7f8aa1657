-- The calls. Nothing here may refuse one: there are no length limits, and no foreign key points at a reference book.
-- Every index slows every stored call, so each names what it is for.

-- A call that an exchange reported. Durations are seconds; [Cost] is without VAT.
CREATE TABLE [pbx_call] (
    [Id]              ID,
    [CallDate]        DATE,
    [CallTime]        TIME,
    [CallDateTime]    DATETIME,
    [DeviceId]        INTEGER,
    [Ext]             TEXT,
    [AcctCode]        TEXT,
    [Trunk]           TEXT,
    [LinePhoneNumber] TEXT,
    -- The number as dialled, and what is left of it after its telephone code.
    [DialNumber]      TEXT,
    [PhoneNumber]     TEXT,
    [Duration]        INTEGER NOT NULL DEFAULT 0,
    [Ring]            INTEGER,
    [Cost]            MONEY NOT NULL DEFAULT 0.0,
    [VatAmount]       MONEY NOT NULL DEFAULT 0.0,
    [CallDirectionId] INTEGER,
    [CallCategoryId]  INTEGER,
    [CallTypeId]      INTEGER,
    [CallStatusId]    INTEGER,
    [ProcessingId]    INTEGER,
    [AbonentId]       INTEGER,
    [PhonebookId]     INTEGER,
    [TelCodeId]       INTEGER,
    [OperatorId]      INTEGER,
    [TenantId]        INTEGER,
    [OperationId]     INTEGER,
    [Note]            TEXT,
    -- The full number, held only while all calls are linked to the phone book anew.
    [TempNumber]      TEXT,
    -- [Cost] and [VatAmount] each in whole kopecks, as the call shows them. Every figure above a call adds these up.
    [CostKopecks]     BIGINT NOT NULL DEFAULT 0,
    [VatKopecks]      BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX [pbx_call_duplicate_test] ON [pbx_call] ([CallDateTime]);
CREATE INDEX [pbx_call_newest_first] ON [pbx_call] ([CallDate], [CallTime]);
CREATE INDEX [pbx_call_relinking] ON [pbx_call] ([PhoneNumber]);
CREATE INDEX [pbx_call_relinking_all] ON [pbx_call] ([TempNumber]) WHERE [TempNumber] IS NOT NULL;
CREATE INDEX [pbx_call_without_subscriber] ON [pbx_call] ([DeviceId], [Ext], [CallDate]) WHERE [AbonentId] IS NULL;
CREATE INDEX [pbx_call_rollback] ON [pbx_call] ([OperationId]) WHERE [OperationId] IS NOT NULL;

-- How a call was priced. An id that the rating did not get to is 0.
CREATE TABLE [pbx_call_info] (
    [CallId]          INTEGER PRIMARY KEY REFERENCES [pbx_call] ([Id]) ON DELETE CASCADE,
    [ProfileDataId]   INTEGER,
    [ZoneCodeId]      INTEGER,
    [CodeTariffId]    INTEGER,
    [ZoneTariffId]    INTEGER,
    [CurrencyRateId]  INTEGER,
    [ChargePeriodId]  INTEGER,
    [UsedTariff]      MONEY,
    [Multiplier]      MONEY,
    [Addition]        MONEY,
    [ChargedDuration] INTEGER
);

-- What went wrong while a call was processed. [SeverityId] is 1 for a warning, 2 for an error, 3 for a critical one.
CREATE TABLE [pbx_call_error] (
    [Id]         ID,
    [PbxCallId]  INTEGER NOT NULL REFERENCES [pbx_call] ([Id]) ON DELETE CASCADE,
    [SeverityId] INTEGER,
    [SourceName] TEXT,
    [Message]    TEXT,
    [Param]      TEXT,
    [DTStamp]    DATETIME
);
CREATE INDEX [pbx_call_error_by_call] ON [pbx_call_error] ([PbxCallId]);

-- A line of a mobile operator's bill. [Cost] is what was billed; [Cost2] is the bill's second amount, for reference.
CREATE TABLE [mobile_call] (
    [Id]                   ID,
    [CallDate]             DATE,
    [CallTime]             TIME,
    [CallDateTime]         DATETIME,
    [MobileNoId]           INTEGER,
    [DialNumber]           TEXT,
    [PhoneNumber]          TEXT,
    [Duration]             INTEGER NOT NULL DEFAULT 0,
    [Cost]                 MONEY NOT NULL DEFAULT 0.0,
    [Cost2]                MONEY NOT NULL DEFAULT 0.0,
    [CallDirectionId]      INTEGER,
    [CallCategoryId]       INTEGER,
    [CallTypeId]           INTEGER,
    [AbonentId]            INTEGER,
    [PhonebookId]          INTEGER,
    [TelCodeId]            INTEGER,
    [OperationId]          INTEGER,
    [OperatorsDescription] TEXT,
    [OperatorsDestination] TEXT,
    [Note]                 TEXT
);
CREATE INDEX [mobile_call_newest_first] ON [mobile_call] ([CallDate], [CallTime]);
CREATE INDEX [mobile_call_relinking] ON [mobile_call] ([PhoneNumber]);
CREATE INDEX [mobile_call_rollback] ON [mobile_call] ([OperationId]) WHERE [OperationId] IS NOT NULL;
