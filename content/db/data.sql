-- data.sql: the catalogue and the first-start save that ship in rallyhawk.db.
--
-- Item n of a kind is the row with ID n + 1. Item 0 of every kind is owned from the start,
-- every other item is locked until bought. Each kind has its best item's bonuses (speed,
-- power, handing) and item n gets (n + 1) / count of them, rounded to 0.1, so bonuses climb
-- evenly with the number. The price follows the item's total bonus a = speed + power +
-- handing as 20 * a^1.4 rounded to 10 gold: better items always cost more, and the step
-- between neighbours grows, so the first upgrades take a match or two (a match pays 75 to
-- 99 gold) while the best items are a long-term goal.
--
--   kind     items  best speed  best power  best handing  focus
--   hat      24     6           4           12            aim
--   clothes  24     10          12          6             power
--   pants    24     20          6           4             speed
--   shoes    24     26          4           6             speed
--   racket   12     12          14          12            power and aim
--
-- With the best of every kind the totals are speed 74, power 40, handing 40, so the
-- equipment screen's bars (speed x 0.18 / 16, power / 50, handing / 50) never overflow and
-- the aim error factor (50 - handing) stays positive.

INSERT INTO hat (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.2,  0.3,  0.5,   20, 0, '草帽', 'Straw Cap'),
  ( 2,  0.3,  0.5,  1.0,   50, 1, '棉布帽', 'Cotton Cap'),
  ( 3,  0.5,  0.8,  1.5,   80, 1, '发带', 'Headband'),
  ( 4,  0.7,  1.0,  2.0,  120, 1, '遮阳帽', 'Sun Visor'),
  ( 5,  0.8,  1.3,  2.5,  170, 1, '棒球帽', 'Baseball Cap'),
  ( 6,  1.0,  1.5,  3.0,  220, 1, '渔夫帽', 'Bucket Hat'),
  ( 7,  1.2,  1.8,  3.5,  270, 1, '针织帽', 'Knit Beanie'),
  ( 8,  1.3,  2.0,  4.0,  320, 1, '鸭舌帽', 'Flat Cap'),
  ( 9,  1.5,  2.3,  4.5,  390, 1, '贝雷帽', 'Beret'),
  (10,  1.7,  2.5,  5.0,  450, 1, '水手帽', 'Sailor Cap'),
  (11,  1.8,  2.8,  5.5,  510, 1, '巴拿马草帽', 'Panama Hat'),
  (12,  2.0,  3.0,  6.0,  570, 1, '牛仔帽', 'Cowboy Hat'),
  (13,  2.2,  3.3,  6.5,  650, 1, '飞行帽', 'Pilot Cap'),
  (14,  2.3,  3.5,  7.0,  710, 1, '软呢帽', 'Fedora'),
  (15,  2.5,  3.8,  7.5,  790, 1, '厨师帽', 'Chef Hat'),
  (16,  2.7,  4.0,  8.0,  860, 1, '圆顶礼帽', 'Bowler Hat'),
  (17,  2.8,  4.3,  8.5,  940, 1, '高顶礼帽', 'Top Hat'),
  (18,  3.0,  4.5,  9.0, 1010, 1, '羽毛帽', 'Feather Cap'),
  (19,  3.2,  4.8,  9.5, 1100, 1, '月桂花环', 'Laurel Wreath'),
  (20,  3.3,  5.0, 10.0, 1170, 1, '骑士头盔', 'Knight Helmet'),
  (21,  3.5,  5.3, 10.5, 1260, 1, '银冠', 'Silver Tiara'),
  (22,  3.7,  5.5, 11.0, 1340, 1, '黄金头盔', 'Golden Helmet'),
  (23,  3.8,  5.8, 11.5, 1430, 1, '玉冠', 'Jade Crown'),
  (24,  4.0,  6.0, 12.0, 1520, 1, '皇冠', 'Royal Crown');

INSERT INTO clothes (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.5,  0.4,  0.3,   30, 0, '棉背心', 'Cotton Vest'),
  ( 2,  1.0,  0.8,  0.5,   60, 1, '素色T恤', 'Plain T-Shirt'),
  ( 3,  1.5,  1.3,  0.8,  120, 1, '条纹衫', 'Striped Shirt'),
  ( 4,  2.0,  1.7,  1.0,  170, 1, '马球衫', 'Polo Shirt'),
  ( 5,  2.5,  2.1,  1.3,  240, 1, '运动球衣', 'Sports Jersey'),
  ( 6,  3.0,  2.5,  1.5,  300, 1, '连帽衫', 'Hoodie'),
  ( 7,  3.5,  2.9,  1.8,  380, 1, '运动夹克', 'Track Jacket'),
  ( 8,  4.0,  3.3,  2.0,  450, 1, '牛仔夹克', 'Denim Jacket'),
  ( 9,  4.5,  3.8,  2.3,  550, 1, '水手服', 'Sailor Shirt'),
  (10,  5.0,  4.2,  2.5,  630, 1, '防风夹克', 'Windbreaker'),
  (11,  5.5,  4.6,  2.8,  720, 1, '亚麻衬衫', 'Linen Shirt'),
  (12,  6.0,  5.0,  3.0,  800, 1, '丝绸衬衫', 'Silk Shirt'),
  (13,  6.5,  5.4,  3.3,  900, 1, '皮夹克', 'Leather Jacket'),
  (14,  7.0,  5.8,  3.5, 1000, 1, '唐装', 'Tang Jacket'),
  (15,  7.5,  6.3,  3.8, 1110, 1, '功夫服', 'Kung Fu Suit'),
  (16,  8.0,  6.7,  4.0, 1210, 1, '西装外套', 'Blazer'),
  (17,  8.5,  7.1,  4.3, 1320, 1, '燕尾服', 'Tuxedo'),
  (18,  9.0,  7.5,  4.5, 1420, 1, '船长外套', 'Captain Coat'),
  (19,  9.5,  7.9,  4.8, 1530, 1, '武士袍', 'Samurai Robe'),
  (20, 10.0,  8.3,  5.0, 1640, 1, '骑士战袍', 'Knight Tunic'),
  (21, 10.5,  8.8,  5.3, 1770, 1, '龙袍', 'Dragon Robe'),
  (22, 11.0,  9.2,  5.5, 1880, 1, '凤凰礼服', 'Phoenix Gown'),
  (23, 11.5,  9.6,  5.8, 2010, 1, '星辰铠甲', 'Star Armour'),
  (24, 12.0, 10.0,  6.0, 2120, 1, '黄金铠甲', 'Golden Armour');

INSERT INTO pants (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.3,  0.8,  0.2,   30, 0, '棉短裤', 'Cotton Shorts'),
  ( 2,  0.5,  1.7,  0.3,   70, 1, '运动短裤', 'Gym Shorts'),
  ( 3,  0.8,  2.5,  0.5,  130, 1, '沙滩裤', 'Board Shorts'),
  ( 4,  1.0,  3.3,  0.7,  190, 1, '七分裤', 'Capri Pants'),
  ( 5,  1.3,  4.2,  0.8,  260, 1, '卫裤', 'Sweatpants'),
  ( 6,  1.5,  5.0,  1.0,  340, 1, '运动长裤', 'Track Pants'),
  ( 7,  1.8,  5.8,  1.2,  420, 1, '工装短裤', 'Cargo Shorts'),
  ( 8,  2.0,  6.7,  1.3,  500, 1, '工装裤', 'Cargo Pants'),
  ( 9,  2.3,  7.5,  1.5,  600, 1, '卡其裤', 'Khakis'),
  (10,  2.5,  8.3,  1.7,  690, 1, '牛仔裤', 'Jeans'),
  (11,  2.8,  9.2,  1.8,  790, 1, '灯芯绒裤', 'Corduroys'),
  (12,  3.0, 10.0,  2.0,  890, 1, '亚麻长裤', 'Linen Trousers'),
  (13,  3.3, 10.8,  2.2, 1000, 1, '斜纹棉布裤', 'Chinos'),
  (14,  3.5, 11.7,  2.3, 1100, 1, '褶裥西裤', 'Pleated Trousers'),
  (15,  3.8, 12.5,  2.5, 1220, 1, '西裤', 'Dress Trousers'),
  (16,  4.0, 13.3,  2.7, 1330, 1, '马裤', 'Riding Breeches'),
  (17,  4.3, 14.2,  2.8, 1450, 1, '功夫裤', 'Kung Fu Pants'),
  (18,  4.5, 15.0,  3.0, 1560, 1, '水手裤', 'Sailor Trousers'),
  (19,  4.8, 15.8,  3.2, 1690, 1, '皮裤', 'Leather Trousers'),
  (20,  5.0, 16.7,  3.3, 1810, 1, '丝绸长裤', 'Silk Trousers'),
  (21,  5.3, 17.5,  3.5, 1950, 1, '武士袴', 'Hakama'),
  (22,  5.5, 18.3,  3.7, 2070, 1, '骑士护腿', 'Knight Greaves'),
  (23,  5.8, 19.2,  3.8, 2210, 1, '银护腿', 'Silver Greaves'),
  (24,  6.0, 20.0,  4.0, 2340, 1, '黄金护腿', 'Golden Greaves');

INSERT INTO shoes (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.2,  1.1,  0.3,   40, 0, '草鞋', 'Straw Sandals'),
  ( 2,  0.3,  2.2,  0.5,   90, 1, '人字拖', 'Flip-Flops'),
  ( 3,  0.5,  3.3,  0.8,  170, 1, '布鞋', 'Cloth Shoes'),
  ( 4,  0.7,  4.3,  1.0,  250, 1, '帆布鞋', 'Canvas Shoes'),
  ( 5,  0.8,  5.4,  1.3,  340, 1, '一脚蹬', 'Slip-Ons'),
  ( 6,  1.0,  6.5,  1.5,  430, 1, '运动鞋', 'Sneakers'),
  ( 7,  1.2,  7.6,  1.8,  550, 1, '训练鞋', 'Training Shoes'),
  ( 8,  1.3,  8.7,  2.0,  650, 1, '跑鞋', 'Running Shoes'),
  ( 9,  1.5,  9.8,  2.3,  770, 1, '羽毛球鞋', 'Badminton Shoes'),
  (10,  1.7, 10.8,  2.5,  890, 1, '高帮鞋', 'High-Tops'),
  (11,  1.8, 11.9,  2.8, 1010, 1, '乐福鞋', 'Loafers'),
  (12,  2.0, 13.0,  3.0, 1140, 1, '帆船鞋', 'Boat Shoes'),
  (13,  2.2, 14.1,  3.3, 1290, 1, '沙漠靴', 'Desert Boots'),
  (14,  2.3, 15.2,  3.5, 1420, 1, '登山靴', 'Hiking Boots'),
  (15,  2.5, 16.3,  3.8, 1570, 1, '皮鞋', 'Leather Shoes'),
  (16,  2.7, 17.3,  4.0, 1710, 1, '功夫鞋', 'Kung Fu Shoes'),
  (17,  2.8, 18.4,  4.3, 1860, 1, '马靴', 'Riding Boots'),
  (18,  3.0, 19.5,  4.5, 2020, 1, '牛仔靴', 'Cowboy Boots'),
  (19,  3.2, 20.6,  4.8, 2190, 1, '钉鞋', 'Spiked Shoes'),
  (20,  3.3, 21.7,  5.0, 2340, 1, '竞速跑鞋', 'Racing Flats'),
  (21,  3.5, 22.8,  5.3, 2520, 1, '骑士靴', 'Knight Boots'),
  (22,  3.7, 23.8,  5.5, 2670, 1, '银靴', 'Silver Boots'),
  (23,  3.8, 24.9,  5.8, 2840, 1, '黄金靴', 'Golden Boots'),
  (24,  4.0, 26.0,  6.0, 3020, 1, '飞翼靴', 'Winged Boots');

INSERT INTO racket (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  1.2,  1.0,  1.0,  100, 0, '木拍', 'Wooden Racket'),
  ( 2,  2.3,  2.0,  2.0,  260, 1, '竹拍', 'Bamboo Racket'),
  ( 3,  3.5,  3.0,  3.0,  470, 1, '钢拍', 'Steel Racket'),
  ( 4,  4.7,  4.0,  4.0,  700, 1, '铝拍', 'Aluminium Racket'),
  ( 5,  5.8,  5.0,  5.0,  950, 1, '训练拍', 'Training Racket'),
  ( 6,  7.0,  6.0,  6.0, 1230, 1, '石墨拍', 'Graphite Racket'),
  ( 7,  8.2,  7.0,  7.0, 1530, 1, '碳素拍', 'Carbon Racket'),
  ( 8,  9.3,  8.0,  8.0, 1840, 1, '钛合金拍', 'Titanium Racket'),
  ( 9, 10.5,  9.0,  9.0, 2180, 1, '轻羽拍', 'Featherlight Racket'),
  (10, 11.7, 10.0, 10.0, 2530, 1, '雷霆拍', 'Thunder Racket'),
  (11, 12.8, 11.0, 11.0, 2880, 1, '凤凰拍', 'Phoenix Racket'),
  (12, 14.0, 12.0, 12.0, 3260, 1, '神龙拍', 'Dragon Racket');

-- The first-start save: starting gold, item 0 of every kind equipped, character 0.
INSERT INTO config (gold, hat, clothes, pants, shoes, racket, hero) VALUES (100, 0, 0, 0, 0, 0, 0);
