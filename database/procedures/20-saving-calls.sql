-- Stores a call of an exchange and gives its id.
CREATE PROCEDURE p_save_call AS
INSERT INTO [pbx_call] (
    [CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AcctCode], [Trunk], [LinePhoneNumber],
    [DialNumber], [PhoneNumber], [Duration], [Ring], [Cost], [VatAmount],
    [CallDirectionId], [CallCategoryId], [CallTypeId], [CallStatusId], [ProcessingId],
    [AbonentId], [PhonebookId], [TelCodeId], [OperatorId], [OperationId], [Note], [CostKopecks], [VatKopecks])
VALUES (
    @CallDate, @CallTime, @CallDateTime, @DeviceId, @Ext, @AcctCode, @Trunk, @LinePhoneNumber,
    @DialNumber, @PhoneNumber, @Duration, @Ring, @Cost, @VatAmount,
    @CallDirectionId, @CallCategoryId, @CallTypeId, @CallStatusId, @ProcessingId,
    @AbonentId, @PhonebookId, @TelCodeId, @OperatorId, @OperationId, @Note, @CostKopecks, @VatKopecks)
RETURNING [Id];
END;

-- Stores how a call was priced.
CREATE PROCEDURE p_save_call_info AS
INSERT INTO [pbx_call_info] (
    [CallId], [ProfileDataId], [ZoneCodeId], [CodeTariffId], [ZoneTariffId], [CurrencyRateId],
    [ChargePeriodId], [UsedTariff], [Multiplier], [Addition], [ChargedDuration])
VALUES (
    @CallId, @ProfileDataId, @ZoneCodeId, @CodeTariffId, @ZoneTariffId, @CurrencyRateId,
    @ChargePeriodId, @UsedTariff, @Multiplier, @Addition, @ChargedDuration);
END;

-- Stores one of a call's errors.
CREATE PROCEDURE p_save_call_error AS
INSERT INTO [pbx_call_error] ([PbxCallId], [SeverityId], [SourceName], [Message], [Param], [DTStamp])
VALUES (@PbxCallId, @SeverityId, @SourceName, @Message, @Param, @DTStamp);
END;

-- Stores a line of a mobile operator's bill and gives its id.
CREATE PROCEDURE p_save_mobile_call AS
INSERT INTO [mobile_call] (
    [CallDate], [CallTime], [CallDateTime], [MobileNoId], [DialNumber], [PhoneNumber], [Duration], [Cost], [Cost2],
    [CallDirectionId], [CallCategoryId], [CallTypeId], [AbonentId], [PhonebookId], [TelCodeId], [OperationId],
    [OperatorsDescription], [OperatorsDestination], [Note])
VALUES (
    @CallDate, @CallTime, @CallDateTime, @MobileNoId, @DialNumber, @PhoneNumber, @Duration, @Cost, @Cost2,
    @CallDirectionId, @CallCategoryId, @CallTypeId, @AbonentId, @PhonebookId, @TelCodeId, @OperationId,
    @OperatorsDescription, @OperatorsDestination, @Note)
RETURNING [Id];
END;
