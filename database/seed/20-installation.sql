-- What a new installation starts with; the desktop's set-up wizard adapts it.

INSERT INTO [settings] (
    [AppVersionMaj], [AppVersionMin],
    [DefaultCountryCode], [DefaultCityCode], [DefaultAreaCode], [DefaultRegionCode],
    [InternationalPrefix], [LongDistancePrefix], [RegionalPrefix],
    [InternationalDialPrefix], [LongDistanceDialPrefix], [RegionalDialPrefix], [CoAccessPrefix], [InternalNumberMask])
VALUES ('2', '81', '7', '495', '496', '', '810', '8', '82', '810', '8', '82', '', '???');

INSERT INTO [enterprise] ([Id], [Name]) VALUES (1, 'Наше предприятие');

-- The options are the table's defaults, which every further exchange starts with too.
INSERT INTO [device] ([Id], [Name], [DeviceVendorName], [DeviceModelName], [DeviceVersion])
VALUES (1, 'АТС', 'Panasonic', 'KX-TDA', 'A');
