-- The link tables of the server database: per variable kind, which field of the server's table (by its id in
-- the property register, Gbd_krnl.mde) holds each attribute. A default set for a workstation without a SCADA
-- installation.

CREATE TABLE "ВА Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
INSERT INTO "ВА Связи" VALUES (1, 1001, 'Значение');
INSERT INTO "ВА Связи" VALUES (2, 1002, 'Имя');
INSERT INTO "ВА Связи" VALUES (3, 1003, 'Назначение');
INSERT INTO "ВА Связи" VALUES (4, 1004, 'Недостоверность');
INSERT INTO "ВА Связи" VALUES (5, 1005, 'Отключен');
INSERT INTO "ВА Связи" VALUES (6, 1006, 'Нижняя граница шкалы');
INSERT INTO "ВА Связи" VALUES (7, 1007, 'Верхняя граница шкалы');
INSERT INTO "ВА Связи" VALUES (8, 1008, 'Нижняя аварийная граница');
INSERT INTO "ВА Связи" VALUES (9, 1009, 'Верхняя аварийная граница');
INSERT INTO "ВА Связи" VALUES (10, 1010, 'Номер контроллера');

CREATE TABLE "АВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
INSERT INTO "АВ Связи" VALUES (1, 2001, 'Значение');
INSERT INTO "АВ Связи" VALUES (2, 2002, 'Имя');
INSERT INTO "АВ Связи" VALUES (3, 2003, 'Назначение');
INSERT INTO "АВ Связи" VALUES (4, 2004, 'Отключен');
INSERT INTO "АВ Связи" VALUES (5, 2005, 'Нижняя граница');
INSERT INTO "АВ Связи" VALUES (6, 2006, 'Верхняя граница');
INSERT INTO "АВ Связи" VALUES (7, 2007, 'Тип выхода');

CREATE TABLE "ВД Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя таблицы" TEXT);
INSERT INTO "ВД Связи" VALUES (1, 3001, 'Значение');
INSERT INTO "ВД Связи" VALUES (2, 3002, 'Имя');
INSERT INTO "ВД Связи" VALUES (3, 3003, 'Назначение');
INSERT INTO "ВД Связи" VALUES (4, 3004, 'Инверсия');
INSERT INTO "ВД Связи" VALUES (5, 3005, 'Отключен');
INSERT INTO "ВД Связи" VALUES (6, 3006, 'Имя состояния 0');
INSERT INTO "ВД Связи" VALUES (7, 3007, 'Имя состояния 1');

CREATE TABLE "ДВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
INSERT INTO "ДВ Связи" VALUES (1, 4001, 'Значение');
INSERT INTO "ДВ Связи" VALUES (2, 4002, 'Имя');
INSERT INTO "ДВ Связи" VALUES (3, 4003, 'Назначение');
INSERT INTO "ДВ Связи" VALUES (4, 4004, 'Инверсия');
INSERT INTO "ДВ Связи" VALUES (5, 4005, 'Отключен');
INSERT INTO "ДВ Связи" VALUES (6, 4006, 'Длительность импульса');

CREATE TABLE "РВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
INSERT INTO "РВ Связи" VALUES (1, 9001, 'Значение');
INSERT INTO "РВ Связи" VALUES (2, 9002, 'Имя');
INSERT INTO "РВ Связи" VALUES (3, 9003, 'Назначение');
INSERT INTO "РВ Связи" VALUES (4, 9004, 'Тип значения');
INSERT INTO "РВ Связи" VALUES (5, 9005, 'Нижняя граница');
INSERT INTO "РВ Связи" VALUES (6, 9006, 'Верхняя граница');
INSERT INTO "РВ Связи" VALUES (10, 9010, 'Отключен');
INSERT INTO "РВ Связи" VALUES (12, 9012, 'Текст');
INSERT INTO "РВ Связи" VALUES (14, 9014, 'Логическое значение');
