-- Bills: what each subscriber owes for the calls of a month. A bill is closed once; calls that come in later change it no
-- more, so a printed invoice stays true.

-- [StartDate] is the first day of the month and [EndDate] the first day of the next. The department and enterprise are
-- those of the subscriber on the day the bill was closed.
CREATE TABLE [bill] (
    [Id]           ID,
    [AbonentId]    INTEGER NOT NULL,
    [DepartmentId] INTEGER,
    [EnterpriseId] INTEGER,
    [StartDate]    DATE NOT NULL,
    [EndDate]      DATE NOT NULL,
    [CallCount]    INTEGER NOT NULL DEFAULT 0,
    [Duration]     BIGINT NOT NULL DEFAULT 0,
    [Cost]         MONEY NOT NULL DEFAULT 0.0,
    [VatAmount]    MONEY NOT NULL DEFAULT 0.0,
    UNIQUE ([AbonentId], [StartDate])
);
