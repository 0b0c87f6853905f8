-- The property register of the server database: the fields of the server's tables. Register 2 holds the
-- variable tables (TableID 1 ВА, 2 АВ, 3 ВД, 4 ДВ, 9 РВ). Type 1 logical; 2 a number whose Len tells its kind
-- (2 byte, 3 16-bit integer, 4 32-bit integer, 6 real); 10 text of Len characters. A default set for a
-- workstation without a SCADA installation.

CREATE TABLE _Property (id INTEGER PRIMARY KEY, ReestrID INTEGER, TableID INTEGER, Name TEXT, Type INTEGER,
                        Len INTEGER);
INSERT INTO _Property VALUES (1, 1, 1, 'STATION', 10, 32);
INSERT INTO _Property VALUES (2, 1, 1, 'ADDRESS', 10, 16);

INSERT INTO _Property VALUES (1001, 2, 1, 'VALUE', 2, 6);
INSERT INTO _Property VALUES (1002, 2, 1, 'NAME', 10, 24);
INSERT INTO _Property VALUES (1003, 2, 1, 'PURPOSE', 10, 64);
INSERT INTO _Property VALUES (1004, 2, 1, 'INVALID', 1, 1);
INSERT INTO _Property VALUES (1005, 2, 1, 'DISABLED', 1, 1);
INSERT INTO _Property VALUES (1006, 2, 1, 'SCALE_LOW', 2, 6);
INSERT INTO _Property VALUES (1007, 2, 1, 'SCALE_HIGH', 2, 6);
INSERT INTO _Property VALUES (1008, 2, 1, 'ALARM_LOW', 2, 6);
INSERT INTO _Property VALUES (1009, 2, 1, 'ALARM_HIGH', 2, 6);
INSERT INTO _Property VALUES (1010, 2, 1, 'CONTROLLER', 2, 3);

INSERT INTO _Property VALUES (2001, 2, 2, 'VALUE', 2, 6);
INSERT INTO _Property VALUES (2002, 2, 2, 'NAME', 10, 24);
INSERT INTO _Property VALUES (2003, 2, 2, 'PURPOSE', 10, 64);
INSERT INTO _Property VALUES (2004, 2, 2, 'DISABLED', 1, 1);
INSERT INTO _Property VALUES (2005, 2, 2, 'LOW', 2, 6);
INSERT INTO _Property VALUES (2006, 2, 2, 'HIGH', 2, 6);
INSERT INTO _Property VALUES (2007, 2, 2, 'OUTPUT_TYPE', 2, 2);

INSERT INTO _Property VALUES (3001, 2, 3, 'VALUE', 1, 1);
INSERT INTO _Property VALUES (3002, 2, 3, 'NAME', 10, 24);
INSERT INTO _Property VALUES (3003, 2, 3, 'PURPOSE', 10, 64);
INSERT INTO _Property VALUES (3004, 2, 3, 'INVERTED', 1, 1);
INSERT INTO _Property VALUES (3005, 2, 3, 'DISABLED', 1, 1);
INSERT INTO _Property VALUES (3006, 2, 3, 'STATE_0', 2, 2);
INSERT INTO _Property VALUES (3007, 2, 3, 'STATE_1', 2, 2);

INSERT INTO _Property VALUES (4001, 2, 4, 'VALUE', 1, 1);
INSERT INTO _Property VALUES (4002, 2, 4, 'NAME', 10, 24);
INSERT INTO _Property VALUES (4003, 2, 4, 'PURPOSE', 10, 64);
INSERT INTO _Property VALUES (4004, 2, 4, 'INVERTED', 1, 1);
INSERT INTO _Property VALUES (4005, 2, 4, 'DISABLED', 1, 1);
INSERT INTO _Property VALUES (4006, 2, 4, 'PULSE', 2, 4);

INSERT INTO _Property VALUES (9001, 2, 9, 'VALUE', 2, 6);
INSERT INTO _Property VALUES (9002, 2, 9, 'NAME', 10, 24);
INSERT INTO _Property VALUES (9003, 2, 9, 'PURPOSE', 10, 64);
INSERT INTO _Property VALUES (9004, 2, 9, 'VALUE_TYPE', 2, 2);
INSERT INTO _Property VALUES (9005, 2, 9, 'LOW', 2, 6);
INSERT INTO _Property VALUES (9006, 2, 9, 'HIGH', 2, 6);
INSERT INTO _Property VALUES (9010, 2, 9, 'DISABLED', 1, 1);
INSERT INTO _Property VALUES (9012, 2, 9, 'TEXT', 10, 16);
INSERT INTO _Property VALUES (9014, 2, 9, 'LOGICAL', 1, 1);
