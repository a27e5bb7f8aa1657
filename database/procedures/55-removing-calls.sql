-- Removing stored calls. @DateFrom and @DateTo are whole days, both included.

-- Deletes the exchanges' calls of a period. An end that is NULL is open.
CREATE PROCEDURE p_clear_pbx_call AS
DELETE FROM [pbx_call]
WHERE ([CallDate] >= @DateFrom OR @DateFrom IS NULL) AND ([CallDate] <= @DateTo OR @DateTo IS NULL);
END;

-- Deletes the telephony server's calls of a period. An end that is NULL is open.
CREATE PROCEDURE p_clear_cti_call AS
DELETE FROM [cti_call]
WHERE ([CallDate] >= @DateFrom OR @DateFrom IS NULL) AND ([CallDate] <= @DateTo OR @DateTo IS NULL);
END;

-- Deletes one exchange's calls of a period, before they are imported anew.
CREATE PROCEDURE p_clear_pbx_call_by_device AS
DELETE FROM [pbx_call] WHERE [CallDate] BETWEEN @DateFrom AND @DateTo AND [DeviceId] = @DeviceId;
END;

-- Leaves no trace of a bill whose import did not come to its end.
CREATE PROCEDURE p_undo_bill_import AS
DELETE FROM [mobile_call] WHERE [OperationId] = @OperationId;
DELETE FROM [operation] WHERE [Id] = @OperationId;
END;
