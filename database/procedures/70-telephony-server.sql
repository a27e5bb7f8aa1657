-- Stores a call of the telephony server; storing it again replaces its values, but keeps what the plug-in entered.
-- The number of the line is that of the trunk named by the call's trunk number.
CREATE PROCEDURE p_save_cti_call AS
INSERT INTO [cti_call] (
    [GUID], [CallDateTime], [CallDate], [CallTime], [Duration], [Ring],
    [TOrigin], [TCallPrivilege], [TCallId], [TEventCause], [TReason], [TRelatedCallId], [TTrunk], [TTreatment],
    [TAppSpecific], [TFlags], [Ext], [DialNumber], [PhoneNumber], [ISDN],
    [PhonebookId], [TelCodeId], [CallCategoryId], [ProcessingId], [AbonentId], [Note], [LinePhoneNumber])
VALUES (
    @GUID, @CallDateTime, @CallDate, @CallTime, @Duration, @Ring,
    @TOrigin, @TCallPrivilege, @TCallId, @TEventCause, @TReason, @TRelatedCallId, CAST(@TTrunk AS INTEGER), @TTreatment,
    @TAppSpecific, @TFlags, @Ext, @DialNumber, @PhoneNumber, @ISDN,
    @PhonebookId, @TelCodeId, @CallCategoryId, @ProcessingId, @AbonentId, @Note,
    (SELECT replace(replace([LinePhoneNumber], '-', ''), ' ', '') FROM [trunk]
     WHERE ltrim([Name], '0') = CAST(CAST(@TTrunk AS INTEGER) AS TEXT) ORDER BY [Id] LIMIT 1))
ON CONFLICT ([GUID]) DO UPDATE SET
    [CallDateTime] = excluded.[CallDateTime], [CallDate] = excluded.[CallDate], [CallTime] = excluded.[CallTime],
    [Duration] = excluded.[Duration], [Ring] = excluded.[Ring],
    [TOrigin] = excluded.[TOrigin], [TCallPrivilege] = excluded.[TCallPrivilege], [TCallId] = excluded.[TCallId],
    [TEventCause] = excluded.[TEventCause], [TReason] = excluded.[TReason], [TRelatedCallId] = excluded.[TRelatedCallId],
    [TTrunk] = excluded.[TTrunk], [TTreatment] = excluded.[TTreatment],
    [TAppSpecific] = excluded.[TAppSpecific], [TFlags] = excluded.[TFlags],
    [Ext] = excluded.[Ext], [DialNumber] = excluded.[DialNumber], [PhoneNumber] = excluded.[PhoneNumber], [ISDN] = excluded.[ISDN],
    [PhonebookId] = excluded.[PhonebookId], [TelCodeId] = excluded.[TelCodeId], [CallCategoryId] = excluded.[CallCategoryId],
    [ProcessingId] = excluded.[ProcessingId], [AbonentId] = excluded.[AbonentId],
    [Note] = excluded.[Note], [LinePhoneNumber] = excluded.[LinePhoneNumber];
END;

-- The operator's comment on a call that is stored already.
CREATE PROCEDURE p_save_cti_call_note AS
UPDATE [cti_call] SET [Note] = @Note WHERE [GUID] = @GUID;
END;

-- Deletes the telephony server's calls from before a moment.
CREATE PROCEDURE p_clear_old_cti_calls AS
DELETE FROM [cti_call] WHERE [CallDateTime] < @DateFrom;
END;
